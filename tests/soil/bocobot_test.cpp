#include <gtest/gtest.h>

#include <cmath>

#include "soil/bocobot.h"
#include "soil/initsol.h"
#include "soil/nodefun.h"
#include "soiltest.h"

using namespace vado;
using namespace soiltest;

namespace {

// A column of 50 compartments of 2 cm (the bottom node's centre at -99 cm)
// of the reference soil, the deepest nodes (49 and 50 unless the test says)
// optionally of a second soil with Ks 2 cm/d; the bottom boundary called
// once at time T.
class Bottom : public testing::Test {
 protected:
  void SetUp() override {
    readLayer(hyd, 1, closedForm());
    readLayer(hyd, 2, closedForm(0.01, 0.42, 2.0));
    p.NUMNOD = 50;
    p.NUMLAY = 1;
    p.BOTCOM[1] = 50;
    for (int i = 1; i <= 50; ++i) p.DZ[i] = 2.0;
    p.SWINCO = 1;
    for (int i = 1; i <= 50; ++i) p.HI[i] = -100.0;
    init();
  }
  void twoLayers(int first = 49) {
    p.NUMLAY = 2;
    p.BOTCOM[1] = first - 1;
    p.BOTCOM[2] = 50;
    init();
  }
  void init() {
    INITSOL(p, hyd, 0, 0.0, 0.1, 0, nodes, soil);
    nodes.GWL = 999;
    soil.NODGWL = 51;
  }
  // A groundwater level in the column, between nodes `nodgwl` and `nodgwl` + 1.
  void level(double gwl, int nodgwl) {
    nodes.GWL = gwl;
    soil.NODGWL = nodgwl;
  }
  void table(Arr<double, 2 * MABBCROW>& tab, int& n, std::initializer_list<double> v) {
    n = 0;
    for (double x : v) tab[++n] = x;
  }
  void bottom(int swbotb, double T, int SWDRA = 0) {
    soil.bbc.SWBOTB = swbotb;
    BOCOBOT(p, hyd, SWDRA, T, nodes, soil);
  }

  PROFIL p;
  HYDPAR hyd;
  NODES nodes;
  SoilState soil;
};

}  // namespace

TEST_F(Bottom, GroundwaterLevelWithTheDepartureOfTheBottomNode) {
  BBCSET& b = soil.bbc;
  table(b.GWLTAB, b.NGWLTAB, {1, -100, 11, -200});
  // No level in the column: the bottom node hydrostatic with the table's
  // level, -150 cm at T = 6.
  bottom(1, 6.0);
  EXPECT_DOUBLE_EQ(soil.GWLGIV, -150);
  EXPECT_DOUBLE_EQ(nodes.H[50], -150 + 99);

  // A level in the column keeps the bottom node's departure from equilibrium
  // with it (here 11 cm), bounded by half the node's depth (49.5 cm).
  struct Case {
    double gwl, h50, departure;
  };
  for (Case c : {Case{-80, 30, -11}, Case{-20, 0, 49.5}, Case{-90, 140, -49.5}}) {
    level(c.gwl, 40);
    nodes.H[50] = c.h50;
    bottom(1, 6.0);
    EXPECT_DOUBLE_EQ(nodes.H[50], -150 + 99 - c.departure) << c.gwl << " " << c.h50;
  }
}

TEST_F(Bottom, FluxOptions) {
  BBCSET& b = soil.bbc;
  table(b.QBOTAB, b.NQBOTAB, {1, -0.2, 11, 0.3});
  bottom(2, 5.0);
  EXPECT_DOUBLE_EQ(soil.QBOT, 0.0);

  // Deep aquifer: mean level -100 + 0.8 (-80 + 100) = -84 cm; the aquifer
  // head at its maximum -80 cm, half a period later -100 cm; resistance 400 d.
  b.SHAPE = 0.8;
  b.HDRAIN = -100;
  b.AQAVE = -90;
  b.AQAMP = 10;
  b.AQTMAX = 30;
  b.AQOMEGA = 6.28318 / 100;
  b.RIMLAY = 400;
  level(-80, 40);
  bottom(3, 30.0);
  EXPECT_NEAR(soil.QBOT, 0.01, 1e-15);
  bottom(3, 80.0);
  EXPECT_NEAR(soil.QBOT, (-100 + 84) / 400.0, 1e-9);

  // Flux from the groundwater level: -0.5 exp(-0.02 * 100).
  b.COFQHA = -0.5;
  b.COFQHB = -0.02;
  level(-100, 49);
  bottom(4, 0.0);
  EXPECT_NEAR(soil.QBOT, -0.0676676, 5e-8);

  // Zero flux, free drainage at the bottom node's conductivity, free outflow.
  soil.KMEAN[51] = 0.3;
  for (int option : {6, 7, 8}) {
    soil.QBOT = 1;
    bottom(option, 0.0);
    EXPECT_EQ(soil.QBOT, option == 7 ? -0.3 : 0.0) << option;
  }
}

TEST_F(Bottom, BottomHead) {
  BBCSET& b = soil.bbc;
  table(b.HBOTAB, b.NHBOTAB, {1, -200, 3, -100});
  bottom(5, 1.5);
  EXPECT_DOUBLE_EQ(nodes.H[50], -175);
  // The bottom node's water content, capacity and conductivities follow.
  EXPECT_DOUBLE_EQ(nodes.THETA[50], 0.01 + 0.41 * std::pow(1 + std::pow(0.02 * 175, 1.5), -1.0 / 3));
  EXPECT_DOUBLE_EQ(soil.CAPNOD[50], DMCNODE(50, -175, nodes, hyd, p, soil.FMSLOP));
  EXPECT_DOUBLE_EQ(soil.KNODE[50], HCONODE(50, nodes.THETA[50], nodes, hyd, 0, soil.FMOB));
  EXPECT_DOUBLE_EQ(soil.KMEAN[50], (soil.KNODE[49] + soil.KNODE[50]) / 2);

  // With preferential flow the mobile fraction follows the head: the line
  // from (pF 1, 0.9) with slope -0.2 gives 0.9 - 0.2 (log10 175 - 1).
  p.SWMOBI = 1;
  p.PF1[1] = 1;
  p.FM1[1] = 0.9;
  soil.FMSLOP[1] = -0.2;
  bottom(5, 1.5);
  const double f = 0.9 - 0.2 * (std::log10(175.0) - 1);
  EXPECT_DOUBLE_EQ(soil.FMOB[50], f);
  EXPECT_DOUBLE_EQ(nodes.THETAS[50], 0.42 * f);
  EXPECT_DOUBLE_EQ(nodes.THETAR[50], 0.01 * f);
  EXPECT_DOUBLE_EQ(nodes.THETA[50], 0.01 * f + 0.41 * f * std::pow(1 + std::pow(0.02 * 175, 1.5), -1.0 / 3));

  // A column of one node: its upper conductivity is the top boundary's.
  p.SWMOBI = 0;
  p.NUMNOD = 1;
  p.BOTCOM[1] = 1;
  init();
  soil.KMEAN[1] = 7;
  bottom(5, 1.5);
  EXPECT_DOUBLE_EQ(nodes.H[1], -175);
  EXPECT_EQ(soil.KMEAN[1], 7);
}

TEST_F(Bottom, DownwardFlowOfTheSaturatedZoneLimited) {
  // Level between nodes 45 and 46; two drainage levels, 0.2 and 0.3 cm/d from
  // each saturated node, 0.5 cm/d of the first level from node 10 above.
  auto drains = [this] {
    DRAFLX& d = soil.dra;
    d.NRLEVS = 2;
    for (int i = 1; i <= 50; ++i) d.QDRAIN(1, i) = d.QDRAIN(2, i) = 0.0;
    for (int i = 46; i <= 50; ++i) {
      d.QDRAIN(1, i) = 0.2;
      d.QDRAIN(2, i) = 0.3;
    }
    d.QDRAIN(1, 10) = 0.5;
    level(-91, 45);
  };
  BBCSET& b = soil.bbc;
  table(b.QBOTAB, b.NQBOTAB, {1, -30});

  // Through the top of node 46: -30 - 2.5 cm/d against Ks 20: everything
  // from node 46 down is scaled by 16 / 32.5.
  drains();
  bottom(2, 0.0, 1);
  double f = 16 / 32.5;
  EXPECT_NEAR(soil.QBOT, -30 * f, 1e-12);
  EXPECT_NEAR(soil.dra.QDRAIN(2, 48), 0.3 * f, 1e-15);
  EXPECT_NEAR(soil.dra.QDRA[1], 0.5 + 1.0 * f, 1e-12);
  EXPECT_NEAR(soil.dra.QDRA[2], 1.5 * f, 1e-12);
  EXPECT_NEAR(soil.QDRTOT, 0.5 + 2.5 * f, 1e-12);
  EXPECT_EQ(soil.dra.QDRAIN(1, 10), 0.5);
  // The downward flux through the top of node 46 is now 80 % of Ks.
  EXPECT_NEAR(soil.QBOT - 5 * 0.5 * f, -16, 1e-12);

  // The deepest nodes of a soil with Ks 2, from node `first` down: -3 cm/d
  // and the drainage below pass the nodes above, but the flux through the
  // top of `first` (-4 cm/d into node 49, -3.5 into the bottom node alone)
  // is scaled there, with the drainage from it and the nodes below.
  struct Low {
    int first;
    double through;
  };
  for (Low c : {Low{49, 4.0}, Low{50, 3.5}}) {
    SCOPED_TRACE(c.first);
    twoLayers(c.first);
    table(b.QBOTAB, b.NQBOTAB, {1, -3});
    drains();
    bottom(2, 0.0, 1);
    const double g = 1.6 / c.through;
    const int scaled = 51 - c.first;
    EXPECT_NEAR(soil.QBOT, -3 * g, 1e-12);
    EXPECT_EQ(soil.dra.QDRAIN(1, c.first - 1), 0.2);
    EXPECT_NEAR(soil.dra.QDRAIN(1, c.first), 0.2 * g, 1e-15);
    EXPECT_NEAR(soil.dra.QDRAIN(2, 50), 0.3 * g, 1e-15);
    EXPECT_NEAR(soil.QDRTOT, 0.5 + 0.5 * (5 - scaled) + 0.5 * scaled * g, 1e-12);
    EXPECT_NEAR(soil.SUMDRA[50], 0.5 * g, 1e-15);
    // Through the top of `first` now 80 % of its Ks.
    EXPECT_NEAR(soil.QBOT - 0.5 * scaled * g, -1.6, 1e-12);
  }

  // No limit for free drainage, without a level in the column or with only
  // the bottom node saturated; the totals still follow QDRAIN.
  struct Case {
    int option, nodgwl;
    double gwl;
  };
  for (Case c : {Case{7, 45, -91}, Case{2, 51, 999}, Case{2, 50, -99.5}}) {
    SetUp();
    table(b.QBOTAB, b.NQBOTAB, {1, -30});
    soil.KMEAN[51] = 30;
    drains();
    level(c.gwl, c.nodgwl);
    bottom(c.option, 0.0, 1);
    EXPECT_EQ(soil.QBOT, -30) << c.option << " " << c.nodgwl;
    EXPECT_NEAR(soil.QDRTOT, 3.0, 1e-12);
    EXPECT_NEAR(soil.dra.QDRA[2], 1.5, 1e-12);
  }
  // Without drainage the bottom flux alone is limited, where it exceeds the
  // saturated conductivity of a node of the zone: Ks 20 throughout, or Ks 2
  // from node 49 down.
  struct Alone {
    bool lowBottom;
    double qbot, want;
  };
  for (Alone c : {Alone{false, -30, -16}, Alone{false, -19, -19}, Alone{true, -3, -1.6}, Alone{true, -1.9, -1.9}}) {
    SetUp();
    if (c.lowBottom) twoLayers(49);
    soil.dra.NRLEVS = 0;
    table(b.QBOTAB, b.NQBOTAB, {1, c.qbot});
    level(-91, 45);
    bottom(2, 0.0, 0);
    EXPECT_NEAR(soil.QBOT, c.want, 1e-12) << c.qbot;
    EXPECT_EQ(soil.QDRTOT, 0);
  }
}
