#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/tempdir.h"
#include "runcontrol/reader_run.h"
#include "runcontrol/profil.h"
#include "soil/hydpar.h"
#include "soil/nodes.h"
#include "soil/rdsol.h"

namespace soiltest {

using readertest::LOG;
using readertest::Outcome;
using readertest::runReader;

// The closed-form soil most tests use: theta_r 0.01, theta_s 0.42,
// Ks 20 cm/d, alpha 0.02 /cm, lambda 0.5, n 1.5 (wetting alpha 0.04).
inline std::string closedForm(double thr = 0.01, double ths = 0.42, double ks = 20, double alfa = 0.02,
                              double lambda = 0.5, double n = 1.5, double alfaw = 0.04) {
  auto v = [](double x) { return std::to_string(x); };
  return "* soil hydraulic functions\nSWPHYS = 1\n"
         "COFGEN1 = " + v(thr) + "\nCOFGEN2 = " + v(ths) + "\nCOFGEN3 = " + v(ks) +
         "\nCOFGEN4 = " + v(alfa) + "\nCOFGEN5 = " + v(lambda) + "\nCOFGEN6 = " + v(n) +
         "\nCOFGEN8 = " + v(alfaw) + "\n";
}

// The reference soil of closedForm() as a table, one row per 0.01 of water
// content from 0.02 to 0.42 (the driest row's head set to -1e6 cm, as a table
// must reach), with the table's own functions written out: water content
// linear in head between rows, conductivity linear in water content.
struct TableSoil {
  std::vector<double> th, h, k;

  TableSoil() {
    const double thr = 0.01, ths = 0.42, ks = 20, alpha = 0.02, n = 1.5, m = 1 - 1 / n;
    for (int r = 2; r <= 42; ++r) {
      double se = (r / 100.0 - thr) / (ths - thr);
      th.push_back(r / 100.0);
      h.push_back(r == 42 ? 0.0 : r == 2 ? -1.0e6 : -std::pow(std::pow(se, -1 / m) - 1, 1 / n) / alpha);
      k.push_back(ks * std::sqrt(se) * std::pow(1 - std::pow(1 - std::pow(se, 1 / m), m), 2));
    }
  }
  std::string text() const {
    std::string s = "SWPHYS = 0\n* theta  h  K\n";
    for (std::size_t j = 0; j < th.size(); ++j) {
      char row[100];
      std::snprintf(row, sizeof row, "%.2f %.17g %.17g\n", th[j], h[j], k[j]);
      s += row;
    }
    return s + "* end of table\n";
  }
  // Water content and conductivity at a head between the driest row and 0.
  double theta(double hx) const {
    std::size_t j = row(hx);
    return th[j] + (th[j + 1] - th[j]) * (hx - h[j]) / (h[j + 1] - h[j]);
  }
  double K(double hx) const {
    std::size_t j = row(hx);
    return k[j] + (k[j + 1] - k[j]) * (theta(hx) - th[j]) / (th[j + 1] - th[j]);
  }

 private:
  std::size_t row(double hx) const {
    std::size_t j = 0;
    while (j + 2 < h.size() && hx > h[j + 1]) ++j;
    return j;
  }
};

// Reads `text` as layer L's .SOL file; the test fails when reading stops.
inline void readLayer(vado::HYDPAR& hyd, int L, const std::string& text, int SWHYST = 0) {
  TempDir dir;
  dir.write("LAYER.SOL", text);
  vado::Arr<double, vado::MAXRUN> fscale;
  Outcome o = runReader(dir, [&] { vado::RDSOL("LAYER", dir.folder(), L, 0, 0, fscale, 1, LOG, SWHYST, 0, hyd); });
  ASSERT_EQ(o.code, 0) << o.console;
}

// Shrinkage cracks in the reference soil: they form below a water content
// of 0.30 and their share of the surface is that of node 1.
inline void referenceCracks(vado::PROFIL& p) {
  p.SWCRACK = 1;
  p.SHRINA = 0.54;
  p.MOISR1 = 0.4;
  p.MOISRD = 0.07;
  p.ZNCRACK = -1;
  p.GEOMF = 3;
  p.DIAMPOL = 10;
  p.RAPCOEF = 0.5;
  p.THETCR[1] = 0.30;
}

// Preferential flow in layer 1: the mobile fraction falls from 0.9 at pF 1
// to 0.5 at pF 3, 0.2 per pF unit; the rest of the pores holds 0.05 cm3/cm3
// of immobile water.
inline void mobileLayer(vado::PROFIL& p) {
  p.SWMOBI = 1;
  p.PF1[1] = 1;
  p.FM1[1] = 0.9;
  p.PF2[1] = 3;
  p.FM2[1] = 0.5;
  p.THETIM[1] = 0.05;
}

// A column of `numnod` nodes of layer 1 with the layer's closed-form parameters.
inline void closedNodes(vado::NODES& nodes, const vado::HYDPAR& hyd, int numnod) {
  for (int i = 1; i <= numnod; ++i) {
    nodes.LAYER[i] = 1;
    nodes.THETAR[i] = hyd.COFGEN(1, 1);
    nodes.THETAS[i] = hyd.COFGEN(2, 1);
    nodes.ALFAMG[i] = hyd.COFGEN(4, 1);
  }
}

}  // namespace soiltest
