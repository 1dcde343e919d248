#pragma once
#include <gtest/gtest.h>

#include <string>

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

// Reads `text` as layer L's .SOL file; the test fails when reading stops.
inline void readLayer(vado::HYDPAR& hyd, int L, const std::string& text, int SWHYST = 0) {
  TempDir dir;
  dir.write("LAYER.SOL", text);
  vado::Arr<double, vado::MAXRUN> fscale;
  Outcome o = runReader(dir, [&] { vado::RDSOL("LAYER", dir.folder(), L, 0, 0, fscale, 1, LOG, SWHYST, 0, hyd); });
  ASSERT_EQ(o.code, 0) << o.console;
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
