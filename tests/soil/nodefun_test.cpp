#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "common/tempdir.h"
#include "modelmodules.h"
#include "runcontrol/vado.h"
#include "soil/nodefun.h"
#include "soiltest.h"

using namespace vado;
using namespace soiltest;

namespace {

// A table from 0.05 to 0.45: head -10^((45 - r) 0.15) at row r (0 at 45),
// conductivity 0.5 (r - 4).
double tableHead(int r) { return r == 45 ? 0.0 : -std::pow(10.0, (45 - r) * 0.15); }
double tableK(int r) { return 0.5 * (r - 4); }

std::string tableText() {
  std::string s = "SWPHYS = 0\n* theta  h  K\n";
  char buf[100];
  for (int r = 5; r <= 45; ++r) {
    std::snprintf(buf, sizeof buf, "%.2f %.17g %.17g\n", r / 100.0, tableHead(r), tableK(r));
    s += buf;
  }
  return s + "* end of table\n";
}

class ClosedForm : public testing::Test {
 protected:
  void SetUp() override {
    readLayer(hyd, 1, closedForm());
    closedNodes(nodes, hyd, 3);
  }
  HYDPAR hyd;
  NODES nodes;
  PROFIL profil;
  Arr<double, MAHO> fmslop;
  Arr<double, MACP> fmob;
};

}  // namespace

// Values of the closed form worked out independently (30 digits).
TEST_F(ClosedForm, FunctionsAgainstHandValues) {
  struct Case {
    double h, theta, k, c;
  };
  const Case cases[] = {
      // At -1 cm Se is above 0.99: the conductivity is on the straight piece to Ks.
      {-1, 0.41961417558213668, 19.010299558812013, 0.00057764808693089886},
      {-10, 0.40845785232421159, 6.3023753788265591, 0.0016356598256061842},
      {-100, 0.27208594322474532, 0.14732658339954798, 0.00096814039640457353},
      {-1000, 0.10133964510308225, 0.00012917935086629366, 4.5164864020815733e-5},
      {-15849, 0.033027260647582959, 1.6531738027160439e-8, 7.2632913899979142e-7},
  };
  EXPECT_NEAR(hyd.KSAT99[1], 9.4828538034412125, 1e-9 * 9.48);
  for (const Case& c : cases) {
    double theta = THENODE(1, c.h, nodes, hyd);
    EXPECT_NEAR(theta, c.theta, 1e-9 * c.theta) << c.h;
    EXPECT_NEAR(HCONODE(1, theta, nodes, hyd, 0, fmob), c.k, 1e-9 * c.k) << c.h;
    EXPECT_NEAR(DMCNODE(1, c.h, nodes, hyd, profil, fmslop), c.c, 1e-9 * c.c) << c.h;
  }
  EXPECT_NEAR(PRHNODE(1, 0.01 + 0.5 * 0.41, nodes, hyd), -182.96528550114858, 1e-9 * 183);
}

TEST_F(ClosedForm, PressureHeadInvertsWaterContent) {
  for (double h : {-0.5, -3.0, -50.0, -800.0, -1.0e5}) {
    EXPECT_NEAR(PRHNODE(2, THENODE(2, h, nodes, hyd), nodes, hyd), h, 1e-6 * std::fabs(h)) << h;
  }
  // Saturated: hydrostatic with the node above, or the depth of node 1.
  nodes.DISNOD[1] = 2.5;
  nodes.DISNOD[3] = 5;
  nodes.H[2] = -30;
  EXPECT_EQ(PRHNODE(1, 0.42, nodes, hyd), 2.5);
  EXPECT_EQ(PRHNODE(3, 0.42 - 1e-7, nodes, hyd), -25);
  EXPECT_EQ(PRHNODE(3, 0.01, nodes, hyd), -1.0e12);
}

TEST_F(ClosedForm, LimitsNearSaturationAndDryness) {
  EXPECT_EQ(THENODE(1, -0.01, nodes, hyd), 0.42);
  EXPECT_LT(THENODE(1, -0.011, nodes, hyd), 0.42);
  EXPECT_EQ(THENODE(1, 5.0, nodes, hyd), 0.42);

  double se995 = 0.01 + 0.995 * 0.41;
  EXPECT_NEAR(HCONODE(1, se995, nodes, hyd, 0, fmob), (hyd.KSAT99[1] + 20.0) / 2, 1e-9);
  EXPECT_NEAR(HCONODE(1, 0.42, nodes, hyd, 0, fmob), 20.0, 1e-9);
  EXPECT_EQ(HCONODE(1, 0.01 + 0.0009 * 0.41, nodes, hyd, 0, fmob), 1.0e-10);

  EXPECT_EQ(DMCNODE(1, 0.0, nodes, hyd, profil, fmslop), 1.0e-7);
  // A steep soil: tiny capacities near saturation are raised only above -1 cm.
  HYDPAR steep;
  readLayer(steep, 1, closedForm(0.05, 0.45, 10, 0.001, 0.5, 5.0));
  NODES sn;
  closedNodes(sn, steep, 1);
  EXPECT_EQ(DMCNODE(1, -0.5, sn, steep, profil, fmslop), 1.0e-7);
  double c50 = DMCNODE(1, -50, sn, steep, profil, fmslop);
  EXPECT_LT(c50, 1.0e-7);
  EXPECT_GT(c50, 0.0);
}

TEST_F(ClosedForm, MobileFraction) {
  profil.SWMOBI = 1;
  profil.PF1[1] = 1.0;
  profil.FM1[1] = 0.9;
  fmslop[1] = -0.2;  // F = 0.9 - 0.2 (pF - 1)
  EXPECT_DOUBLE_EQ(mobileFraction(-0.5, 1, profil, fmslop), 1.0);    // pF 0 -> 1.1, limited
  EXPECT_DOUBLE_EQ(mobileFraction(-100, 1, profil, fmslop), 0.7);
  EXPECT_DOUBLE_EQ(mobileFraction(-1.0e6, 1, profil, fmslop), 0.3);  // -> -0.1, limited

  // The mobile fraction multiplies the unsaturated range of K only.
  fmob[1] = 0.5;
  double theta = THENODE(1, -100, nodes, hyd);
  EXPECT_NEAR(HCONODE(1, theta, nodes, hyd, 1, fmob), 0.5 * 0.14732658339954798, 1e-9);
  EXPECT_NEAR(HCONODE(1, 0.42, nodes, hyd, 1, fmob), 20.0, 1e-9);

  // The capacity is the slope of F(h) theta(h), taken from the node's water
  // content; the single-precision pF of the shifted head limits its accuracy
  // to about a percent.
  auto thetaF = [&](double h) {
    double f = mobileFraction(h, 1, profil, fmslop);
    NODES n2 = nodes;
    n2.THETAR[1] = f * 0.01;
    n2.THETAS[1] = f * 0.42;
    return THENODE(1, h, n2, hyd);
  };
  for (double h : {-30.0, -200.0}) {
    nodes.THETA[1] = thetaF(h);
    double slope = (thetaF(h + 1e-4) - thetaF(h - 1e-4)) / 2e-4;
    EXPECT_NEAR(DMCNODE(1, h, nodes, hyd, profil, fmslop), slope, 2e-2 * slope) << h;
  }
}

TEST(TableFunctions, DerivedTablesAndFunctions) {
  HYDPAR hyd;
  readLayer(hyd, 1, tableText());
  EXPECT_EQ(hyd.SWPHYS[1], 0);
  EXPECT_EQ(hyd.ITHMIN[1], 5);
  EXPECT_EQ(hyd.ITHMAX[1], 45);
  EXPECT_EQ(hyd.THSAT[1], 0.45);
  EXPECT_EQ(hyd.KSAT[1], tableK(45));
  EXPECT_EQ(hyd.HMTAB(1, 45), 0.0);
  EXPECT_DOUBLE_EQ(hyd.HMTAB(1, 20), (tableHead(20) + tableHead(21)) / 2);
  EXPECT_DOUBLE_EQ(hyd.CTAB(1, 20), 0.01 / (tableHead(21) - tableHead(20)));
  EXPECT_EQ(hyd.CTAB(1, 45), hyd.CTAB(1, 44));
  EXPECT_EQ(hyd.HTAB(1, 46), -tableHead(44));
  EXPECT_EQ(hyd.HTAB(1, 47), -tableHead(43));
  EXPECT_EQ(hyd.KTAB(1, 46), tableK(45));
  EXPECT_EQ(hyd.KTAB(1, 47), tableK(45));

  NODES nodes;
  nodes.LAYER[1] = 1;
  nodes.THETAS[1] = 0.45;
  PROFIL profil;
  Arr<double, MAHO> fmslop;
  Arr<double, MACP> fmob;

  // Water content: linear in head between rows; the driest row below it.
  EXPECT_EQ(THENODE(1, -2.0e6, nodes, hyd), 0.05);
  EXPECT_EQ(THENODE(1, tableHead(30), nodes, hyd), 0.30);
  double hmid = 0.25 * tableHead(30) + 0.75 * tableHead(31);
  EXPECT_NEAR(THENODE(1, hmid, nodes, hyd), 0.3075, 1e-12);
  EXPECT_EQ(THENODE(1, -0.005, nodes, hyd), 0.45);

  // Head: linear in water content; below the driest row its head.
  EXPECT_NEAR(PRHNODE(1, 0.3075, nodes, hyd), tableHead(30) + 0.75 * (tableHead(31) - tableHead(30)),
              1e-9 * std::fabs(tableHead(30)));
  EXPECT_EQ(PRHNODE(1, 0.03, nodes, hyd), tableHead(5));

  // Conductivity: linear in water content, the saturated row within 0.001 of saturation.
  EXPECT_NEAR(HCONODE(1, 0.205, nodes, hyd, 0, fmob), 0.5 * (tableK(20) + tableK(21)), 1e-12);
  EXPECT_EQ(HCONODE(1, 0.4495, nodes, hyd, 0, fmob), tableK(45));
  // THENODE's value below the driest row must not stop the run.
  EXPECT_NEAR(HCONODE(1, THENODE(1, -5.0e6, nodes, hyd), nodes, hyd, 0, fmob), tableK(5), 1e-9);

  // Capacity: interpolated between the mid-row heads.
  double h = 0.5 * (hyd.HMTAB(1, 30) + hyd.HMTAB(1, 31));
  EXPECT_NEAR(DMCNODE(1, h, nodes, hyd, profil, fmslop), 0.5 * (hyd.CTAB(1, 30) + hyd.CTAB(1, 31)),
              1e-12 * hyd.CTAB(1, 30));
  EXPECT_EQ(DMCNODE(1, 0.0, nodes, hyd, profil, fmslop), 1.0e-7);
  // Extrapolated beyond the driest interval it would fall below zero: floored.
  double raw = hyd.CTAB(1, 5) + (hyd.CTAB(1, 6) - hyd.CTAB(1, 5)) * (-3.0e6 - hyd.HMTAB(1, 5)) /
                                    (hyd.HMTAB(1, 6) - hyd.HMTAB(1, 5));
  ASSERT_LT(raw, 0.0);
  EXPECT_EQ(DMCNODE(1, -3.0e6, nodes, hyd, profil, fmslop), 1.0e-7);
}

TEST(TableFunctions, ConductivityBelowTheTableStops) {
  HYDPAR hyd;
  readLayer(hyd, 1, tableText());
  NODES nodes;
  nodes.LAYER[1] = 1;
  nodes.THETAS[1] = 0.45;
  Arr<double, MACP> fmob;
  TempDir dir;
  Outcome o = runReader(dir, [&] { HCONODE(1, 0.0499, nodes, hyd, 0, fmob); });
  EXPECT_EQ(o.code, EXIT_STOPPED);
  EXPECT_EQ(o.console, "HCONODE - calculated water content outside range\n");
}

// The solver's combined evaluation gives what the two functions give apart,
// on both sides of the saturation cut-offs.
TEST_F(ClosedForm, CombinedWaterContentAndCapacity) {
  for (double h : {-1.0e6, -15849.0, -100.0, -1.0, -0.5, -0.01, -0.005, -1.0e-9, 0.0, 30.0}) {
    double theta = THENODE(1, h, nodes, hyd);
    double c = DMCNODE(1, h, nodes, hyd, profil, fmslop);
    double cap = 0;
    THEDMCNODE(1, h, nodes, hyd, profil, fmslop, cap);
    EXPECT_NEAR(nodes.THETA[1], theta, 1e-14 * theta) << h;
    EXPECT_NEAR(cap, c, 1e-13 * c) << h;
  }
}

// The conductivity on the dry side, where 1 - (1 - Se^(1/m))^m is small,
// against the same function in extended precision with the library's log1p
// and expm1: no digits are lost to the difference from 1.
TEST_F(ClosedForm, ConductivityKeepsItsDigitsOnTheDrySide) {
  const long double m = hyd.COFGEN(7, 1);
  for (double se : {0.0011, 0.002, 0.01, 0.1}) {
    const double theta = 0.01 + se * 0.41;
    const long double s = (theta - nodes.THETAR[1]) / (nodes.THETAS[1] - nodes.THETAR[1]);
    const long double f = -std::expm1(m * std::log1p(-std::pow(s, 1.0L / m)));
    const long double k = 20.0L * std::sqrt(s) * f * f;
    EXPECT_NEAR(HCONODE(1, theta, nodes, hyd, 0, fmob), k, 1e-12 * k) << se;
  }
}

// The column functions give the water contents and capacities of the node
// functions to the bit, and their conductivity to round-off (it is evaluated
// from the logarithms of the heads), at every node; the paths the processor
// offers give the same bits. Two layers, nodes with coefficients of their own
// (as hysteresis gives them), heads on both sides of every cut-off, and a
// number of nodes that leaves a remainder after whole groups of four.
TEST(ColumnFunctions, EveryPathGivesTheNodeFunctions) {
  HYDPAR hyd;
  readLayer(hyd, 1, closedForm());
  readLayer(hyd, 2, closedForm(0.05, 0.45, 5.0, 0.008, -1.5, 2.6));
  const double heads[] = {50.0,  0.0,    -1e-9, -5e-3,  -0.01,  -0.011, -0.5,  -1.0,
                          -3.7,  -10.0,  -49.0, -100.0, -333.0, -1e3,   -2e4,  -275000.0,
                          -1e8,  -0.02,  -7.5,  -60.0,  -700.0, -5e3,   -1e6};
  const int n = static_cast<int>(std::size(heads));
  NODES nodes;
  for (int i = 1; i <= n; ++i) {
    const int L = i <= 9 ? 1 : 2;
    nodes.LAYER[i] = L;
    nodes.H[i] = heads[i - 1];
    nodes.ALFAMG[i] = hyd.COFGEN(4, L) * (1.0 + 0.05 * (i % 3));
    nodes.THETAR[i] = hyd.COFGEN(1, L) + 0.002 * (i % 2);
    nodes.THETAS[i] = hyd.COFGEN(2, L) - 0.003 * (i % 4);
  }
  PROFIL profil;
  Arr<double, MAHO> fmslop;
  Arr<double, MACP> fmob;
  NODES single = nodes;
  Arr<double, MACP> cap1, k1;
  for (int i = 1; i <= n; ++i) {
    THEDMCNODE(i, nodes.H[i], single, hyd, profil, fmslop, cap1[i]);
    ASSERT_EQ(single.THETA[i], THENODE(i, nodes.H[i], nodes, hyd)) << i;
    ASSERT_EQ(cap1[i], DMCNODE(i, nodes.H[i], nodes, hyd, profil, fmslop)) << i;
    k1[i] = HCONODE(i, single.THETA[i], single, hyd, 0, fmob);
  }
  Arr<double, MACP> firstK;
  bool one = false;
  for (NodePath path : {NodePath::BASE, NodePath::AVX2}) {
    if (!pathAvailable(path)) continue;
    NODES column = nodes;
    Arr<double, MACP> cap, k;
    CLOSEDCOLUMN work;
    closedColumn(n, column, hyd, work);
    THEDMCNODES(n, column, work, cap, path);
    HCONODES(n, column, work, k, path);
    for (int i = 1; i <= n; ++i) {
      EXPECT_EQ(column.THETA[i], single.THETA[i]) << i;
      EXPECT_EQ(cap[i], cap1[i]) << i;
      EXPECT_NEAR(k[i], k1[i], 1e-13 * k1[i]) << i;
      if (one) {
        EXPECT_EQ(k[i], firstK[i]) << i;
      }
    }
    firstK = k;
    one = true;
  }
}

namespace {

// Every file the shipped example's five runs write, by name, on one path.
std::map<std::string, std::string> exampleRun(NodePath path) {
  namespace fs = std::filesystem;
  TempDir dir;
  const fs::path examples = fs::path(VADO_SOURCE_DIR) / "examples";
  std::map<std::string, std::string> inputs;
  for (const fs::path& folder : {examples / "debilt", examples / "weather"}) {
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string name = e.path().filename().string();
      if (folder.filename() == "weather" && name.rfind("ST260.", 0) != 0) continue;
      fs::copy_file(e.path(), dir.path() / name);
      inputs[name] = "";
    }
  }
  std::string key = dir.read("VADO.KEY");
  key.replace(key.find("SWSCRE  = 2"), 11, "SWSCRE  = 0");
  dir.write("VADO.KEY", key);
  limitNodePath(path);
  int code;
  {
    auto modules = std::make_unique<ModelModules>();
    InFolder here(dir.path());
    code = VADO(*modules);
  }
  limitNodePath(NodePath::AVX2);
  EXPECT_EQ(code, 99) << dir.read("VADO207d.LOG");
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    const std::string name = e.path().filename().string();
    if (!inputs.count(name)) files[name] = dir.read(name);
  }
  return files;
}

}  // namespace

// The head solver and the column functions give the same bits on every path:
// the shipped example (a potato crop between bare-soil periods, five years of
// real weather) writes the same files, byte for byte, on each.
TEST(ColumnFunctions, EveryPathWritesTheSameFiles) {
  if (!pathAvailable(NodePath::AVX2)) GTEST_SKIP() << "this processor has no AVX2 and FMA";
  const auto base = exampleRun(NodePath::BASE), fastest = exampleRun(NodePath::AVX2);
  ASSERT_GE(base.size(), 25u);
  ASSERT_EQ(base.size(), fastest.size());
  for (const auto& [name, text] : base) {
    ASSERT_TRUE(fastest.count(name)) << name;
    EXPECT_TRUE(text == fastest.at(name)) << name << " differs between the paths";
  }
}
