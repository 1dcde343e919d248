#include <gtest/gtest.h>

#include "soil/hysteresis.h"
#include "soil/nodefun.h"
#include "soiltest.h"

using namespace vado;
using namespace soiltest;

namespace {

// Nodes of the reference soil (drying alpha 0.02, wetting alpha 0.04) on the
// branches `dir`, with heads HM1 at the start and H at the end of the step.
class Hysteresis : public testing::Test {
 protected:
  void SetUp() override {
    readLayer(hyd, 1, closedForm(), 1);
    profil.SWHYST = 1;
    profil.TAU = 0.25;
  }
  void column(const std::vector<int>& dir, const std::vector<double>& hm1, const std::vector<double>& h) {
    profil.NUMNOD = static_cast<int>(dir.size());
    for (int i = 1; i <= profil.NUMNOD; ++i) {
      nodes.LAYER[i] = 1;
      soil.HYSDIR[i] = dir[i - 1];
      nodes.ALFAMG[i] = hyd.COFGEN(dir[i - 1] == 1 ? 8 : 4, 1);
      nodes.THETAR[i] = hyd.COFGEN(1, 1);
      nodes.THETAS[i] = hyd.COFGEN(2, 1);
      soil.HM1[i] = hm1[i - 1];
      nodes.H[i] = h[i - 1];
      nodes.THETA[i] = THENODE(i, h[i - 1], nodes, hyd);
    }
  }
  std::vector<int> branches() const {
    std::vector<int> d;
    for (int i = 1; i <= profil.NUMNOD; ++i) d.push_back(soil.HYSDIR[i]);
    return d;
  }
  HYDPAR hyd;
  PROFIL profil;
  NODES nodes;
  SoilState soil;
};

}  // namespace

TEST_F(Hysteresis, SwitchOnlyInsideTheWindowAndBeyondTau) {
  column({1, 1, 1, 1, 1, 1, 1, -1},
         {-900, -5, -49.75, -60, -95, -95, -95, -95},
         {-1000, -10, -50, -50, -100, -100, -100, -100});
  UPDATE(profil, hyd, nodes, soil);
  // -1000 and -10 lie outside the window; a fall of exactly TAU is not
  // enough; a wetting node that wets stays, and so does a drying one that
  // dries (node 8, left untouched); nodes 5 to 7 turn to drying.
  EXPECT_EQ(branches(), (std::vector<int>{1, 1, 1, 1, -1, -1, -1, -1}));
  EXPECT_EQ(nodes.ALFAMG[4], 0.04);
  EXPECT_EQ(nodes.ALFAMG[5], 0.02);
  EXPECT_EQ(nodes.THETAS[8], 0.42);

  // TAU 0: any fall of a wetting node inside the window reverses it.
  profil.TAU = 0.0;
  column({1, 1, 1, 1}, {-49.99, -49.99, -49.99, -49.99}, {-50, -50, -50, -50});
  UPDATE(profil, hyd, nodes, soil);
  EXPECT_EQ(branches(), (std::vector<int>{-1, -1, -1, -1}));
}

TEST_F(Hysteresis, IsolatedSwitchIsSuppressed) {
  // Nodes 1 and 3 would switch; node 3 differs from all of nodes 2, 4 and 5
  // and is held back, node 1 has no node above and goes.
  column({1, 1, 1, 1, 1, 1}, {-95, -100, -95, -100, -100, -100}, {-100, -100, -100, -100, -100, -100});
  UPDATE(profil, hyd, nodes, soil);
  EXPECT_EQ(branches(), (std::vector<int>{-1, 1, 1, 1, 1, 1}));
  // With three nodes nothing is suppressed.
  column({1, 1, 1}, {-100, -95, -100}, {-100, -100, -100});
  UPDATE(profil, hyd, nodes, soil);
  EXPECT_EQ(branches(), (std::vector<int>{1, -1, 1}));
}

TEST_F(Hysteresis, ScanningCurveThroughThePresentState) {
  // Node 1 wetting -> drying, node 2 drying -> wetting, both at -200 cm.
  column({1, -1}, {-100, -300}, {-200, -200});
  double before1 = nodes.THETA[1], before2 = nodes.THETA[2];
  UPDATE(profil, hyd, nodes, soil);
  ASSERT_EQ(branches(), (std::vector<int>{-1, 1}));
  EXPECT_NEAR(THENODE(1, -200, nodes, hyd), before1, 1e-12);
  EXPECT_NEAR(THENODE(2, -200, nodes, hyd), before2, 1e-12);
  // The drying scan ends at theta_r, the wetting scan at theta_s.
  EXPECT_EQ(nodes.ALFAMG[1], 0.02);
  EXPECT_EQ(nodes.THETAR[1], 0.01);
  EXPECT_LT(nodes.THETAS[1], 0.42);  // it starts below the main drying curve
  EXPECT_EQ(nodes.ALFAMG[2], 0.04);
  EXPECT_EQ(nodes.THETAS[2], 0.42);
  EXPECT_GT(nodes.THETAR[2], 0.01);
  // The capacity follows the new curve.
  for (int i = 1; i <= 2; ++i) {
    double slope = (THENODE(i, -200 + 1e-3, nodes, hyd) - THENODE(i, -200 - 1e-3, nodes, hyd)) / 2e-3;
    EXPECT_NEAR(soil.CAPNOD[i], slope, 1e-6 * slope);
  }
}

TEST_F(Hysteresis, WettingNearSaturationKeepsThetaR) {
  // With a tiny wetting alpha Se_w is at least 0.995 at -20 cm.
  readLayer(hyd, 1, closedForm(0.01, 0.42, 20, 0.0001, 0.5, 1.5, 0.0002), 1);
  column({-1}, {-30}, {-20});
  nodes.THETAR[1] = 0.05;
  UPDATE(profil, hyd, nodes, soil);
  EXPECT_EQ(soil.HYSDIR[1], 1);
  EXPECT_EQ(nodes.THETAR[1], 0.05);
  EXPECT_EQ(nodes.THETAS[1], 0.42);
}

TEST(HysteresisCheck, TabulatedLayerRefused) {
  HYDPAR hyd;
  hyd.SWPHYS[1] = 1;
  hyd.SWPHYS[2] = 0;
  TempDir dir;
  for (int swhyst : {0, 1, 2}) {
    Outcome o = runReader(dir, [&] {
      checkHysteresisLayers(swhyst, 1, hyd);
      checkHysteresisLayers(swhyst, 2, hyd);
    });
    EXPECT_EQ(o.code, swhyst == 0 ? 0 : EXIT_STOPPED) << swhyst;
    EXPECT_EQ(o.console, swhyst == 0 ? "" : "Hysteresis option not allowed\n") << swhyst;
  }
}
