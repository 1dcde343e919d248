#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "field.h"
#include "soil/crack.h"
#include "soil/nodefun.h"
#include "soiltest.h"

using namespace vado;
using namespace soiltest;

namespace {

// Six compartments of 5 cm (centres at -2.5 .. -27.5 cm) of a soil
// saturated at 0.5, with the shrinkage characteristic SHRINA 0.4,
// SHRINB 2, SHRINC 1, MOISR1 0.8, MOISRD 0.1, GEOMF 3 (moisture ratio
// 2 theta), cracks forming below 0.45, polygons of 10 cm.
struct Cracks {
  HYDPAR hyd;
  PROFIL p;
  NODES nodes;
  std::unique_ptr<SoilState> soil = std::make_unique<SoilState>();

  Cracks() {
    readLayer(hyd, 1, closedForm(0.01, 0.50, 20, 0.02, 0.5, 1.5));
    p.NUMNOD = 6;
    p.NUMLAY = 1;
    p.BOTCOM[1] = 6;
    for (int i = 1; i <= 6; ++i) {
      p.DZ[i] = 5;
      nodes.Z[i] = 2.5 - 5.0 * i;
      nodes.DISNOD[i] = i == 1 ? 2.5 : 5;
      nodes.H[i] = -1000;
      soil->FMOB[i] = 1;
    }
    nodes.DISNOD[7] = 2.5;
    closedNodes(nodes, hyd, 6);
    p.SWCRACK = 1;
    p.SHRINA = 0.4;
    p.MOISR1 = 0.8;
    p.MOISRD = 0.1;
    p.GEOMF = 3;
    p.DIAMPOL = 10;
    p.RAPCOEF = 0.1;
    p.THETCR[1] = 0.45;
    soil->SHRINB = 2;
    soil->SHRINC = 1;
    soil->NODZNC = 1;
    water({0.30, 0.30, 0.35, 0.40, 0.47, 0.47});
  }
  void water(std::initializer_list<double> theta) {
    int i = 0;
    for (double t : theta) nodes.THETA[++i] = t;
  }
  void run(double dt = 1e-5) { CRACK(p, hyd, nodes, dt, *soil); }
  // Lateral infiltration per unit head difference: K 24 DZ / DIAMPOL^2.
  double rate(int i) const { return HCONODE(i, nodes.THETA[i], nodes, hyd, 0, soil->FMOB) * 24 * 5 / 100; }
};

// Crack volume (V - zs) DZ of a 5 cm compartment and the crack share of the
// surface (V - zs) / (1 - zs), worked out by hand from the characteristic:
// e = 0.4 exp(-2 m) + m below m = 0.8, else 0.9; V = 0.5 - 0.5 e;
// zs = 1 - (1 - V)^(1/3).
constexpr double C30 = 0.45408863137785416, AREA30 = 0.09549140321244952;  // theta 0.30 (m 0.6)
constexpr double C35 = 0.3296327651013259;                                 // theta 0.35 (m 0.7)
constexpr double C40 = 0.16523786245779243, AREA40 = 0.033617470218454015; // theta 0.40 and up (m >= 0.8)

}  // namespace

TEST(CRACK, AreasVolumesAndTheWaterLevel) {
  Cracks c;
  ASSERT_EQ(c.hyd.THSAT[1], 0.5);
  // Nodes 5 and 6 lie above the critical water content: the cracks end at
  // the bottom of node 4, -20 cm. The water fills node 4's cracks and 40 %
  // of node 3's.
  c.soil->VCRACK = C40 + 0.4 * C35;
  c.nodes.POND = 0.7;
  c.run();
  const SoilState& s = *c.soil;
  EXPECT_NEAR(s.CRAREA, AREA30, 1e-12);
  EXPECT_EQ(s.PONDCR, 0.7);  // all ponding water enters the cracks
  EXPECT_NEAR(s.WLCRACK, -12.5 - 2.5 + 0.4 * 5, 1e-12);
  // The filled node draws with its head below the crack bottom's level, the
  // node of the water level with its head below -20 cm and in proportion.
  EXPECT_NEAR(s.QCRIN[4], (1000 + 2.5) * c.rate(4), 1e-9 * s.QCRIN[4]);
  EXPECT_NEAR(s.QCRIN[3], (1000 - 20) * c.rate(3) * 0.4, 1e-9 * s.QCRIN[3]);
  for (int i : {1, 2, 5, 6}) EXPECT_EQ(s.QCRIN[i], 0) << i;
  EXPECT_DOUBLE_EQ(s.QCRACK, s.QCRIN[3] + s.QCRIN[4]);
  EXPECT_DOUBLE_EQ(s.QDRAR, 0.1 * c.soil->VCRACK);

  // Cracks full to the surface: every cracked node draws, no level is set.
  c.soil->VCRACK = C40 + C35 + 2 * C30 + 0.01;
  c.run();
  EXPECT_EQ(s.WLCRACK, 0);
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(s.QCRIN[i], (1000 + c.nodes.Z[i] + 20) * c.rate(i), 1e-9 * s.QCRIN[i]) << i;

  // A node near saturation within the cracked depth holds no crack volume:
  // the level moves up past it.
  c.water({0.30, 0.495, 0.35, 0.40, 0.47, 0.47});
  c.soil->VCRACK = C40 + C35 + 0.5 * C30;
  c.run();
  EXPECT_EQ(s.QCRIN[2], 0);
  EXPECT_NEAR(s.WLCRACK, -2.5 - 2.5 + 0.5 * 5, 1e-12);
  EXPECT_NEAR(s.QCRIN[1], (1000 - 20) * c.rate(1) * 0.5, 1e-9 * s.QCRIN[1]);
}

TEST(CRACK, EdgeCases) {
  Cracks c;
  const SoilState& s = *c.soil;

  // Empty cracks: the level stands at the crack bottom node, nothing infiltrates.
  c.soil->VCRACK = 0;
  c.run();
  EXPECT_NEAR(s.WLCRACK, -17.5 - 2.5, 1e-12);
  EXPECT_EQ(s.QCRACK, 0);
  EXPECT_EQ(s.QDRAR, 0);

  // Moisture ratios at and above MOISR1 give the same crack area.
  for (double theta : {0.40, 0.42, 0.48}) {
    c.water({theta, 0.30, 0.35, 0.40, 0.47, 0.47});
    c.run();
    EXPECT_NEAR(s.CRAREA, AREA40, 1e-12) << theta;
  }

  // The reference node within 0.01 of saturation: no crack area, and the
  // ponding water stays on the surface.
  c.water({0.491, 0.30, 0.35, 0.40, 0.47, 0.47});
  c.nodes.POND = 0.7;
  c.run();
  EXPECT_EQ(s.CRAREA, 0);
  EXPECT_EQ(s.PONDCR, 0);

  // Wetter than critical below node 1 and node 1 near saturation: no crack
  // flow, but the stored water still drains to the surface water.
  c.water({0.495, 0.46, 0.47, 0.47, 0.47, 0.47});
  c.soil->VCRACK = 0.3;
  c.run();
  EXPECT_EQ(s.QCRACK, 0);
  EXPECT_EQ(s.WLCRACK, 0);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(s.QCRIN[i], 0) << i;
  EXPECT_DOUBLE_EQ(s.QDRAR, 0.1 * 0.3);

  // A matrix that shrinks no more than it swells (void ratio 1 = the
  // saturated moisture ratio) has no crack volume; with empty cracks the
  // level's filled share is then 0, not 0/0.
  c.water({0.42, 0.42, 0.42, 0.42, 0.47, 0.47});
  c.p.MOISRD = 0.2;
  c.soil->VCRACK = 0;
  c.run();
  EXPECT_EQ(s.CRAREA, 0);
  EXPECT_EQ(s.WLCRACK, -20);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(s.QCRIN[i], 0) << i;

  // A dry matrix whose void ratio, 1.5 exp(-0.2) + 0.1 = 1.33 at theta 0.05,
  // lies above the saturated one (1) would give a negative crack volume
  // and area: it has no cracks, and their level stands at their bottom.
  c.water({0.05, 0.05, 0.05, 0.05, 0.47, 0.47});
  c.p.SHRINA = 1.5;
  c.p.MOISRD = 0.1;
  c.run();
  EXPECT_EQ(s.CRAREA, 0);
  EXPECT_EQ(s.WLCRACK, -20);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(s.QCRIN[i], 0) << i;
}

TEST(CRACK, UnevenCompartments) {
  // Compartments of 2, 4, .. 12 cm (centres at -1, -4, -9, -16, -25, -36 cm,
  // the profile's bottom at -42 cm) and polygons of 0.8 cm. The water fills
  // a share f of the crack volume of the crack bottom node b, whose bottom
  // zb = Z(b) - DZ(b)/2 is the crack bottom: the level stands f DZ(b)
  // above it (not half the distance to the thicker node below under the
  // centre, which would put it below the crack bottom), and b alone draws,
  // with its head below zb: K 24 DZ / 0.8^2 per cm and in proportion to f.
  struct Case {
    const char* what;
    std::array<double, 6> theta;
    int b;
    double f;
  };
  const Case cases[] = {
      {"cracks in the first compartment only", {0.30, 0.47, 0.47, 0.47, 0.47, 0.47}, 1, 0.5},
      {"cracks down to the third", {0.30, 0.30, 0.35, 0.47, 0.47, 0.47}, 3, 0.6},
      {"cracks down to the bottom of the profile", {0.30, 0.30, 0.35, 0.40, 0.40, 0.40}, 6, 0.25},
  };
  // Crack volume per cm of a compartment: theta 0.30, 0.35, 0.40 and up.
  auto perCm = [](double theta) { return (theta < 0.32 ? C30 : theta < 0.37 ? C35 : C40) / 5; };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Cracks c;
    double z = 0;
    for (int i = 1; i <= 6; ++i) {
      c.p.DZ[i] = 2.0 * i;
      c.nodes.Z[i] = -(z + i);
      c.nodes.DISNOD[i] = i == 1 ? 1 : 2 * i - 1;
      c.nodes.THETA[i] = k.theta[i - 1];
      z += 2.0 * i;
    }
    c.nodes.DISNOD[7] = 6;
    c.p.DIAMPOL = 0.8;
    const int b = k.b;
    c.soil->VCRACK = k.f * perCm(k.theta[b - 1]) * c.p.DZ[b];
    c.run(1e-7);  // a step that the crack water outlasts at these rates
    const SoilState& s = *c.soil;
    EXPECT_NEAR(s.CRAREA, AREA30, 1e-12);
    EXPECT_NEAR(s.WLCRACK, c.nodes.Z[b] - c.p.DZ[b] / 2 + k.f * c.p.DZ[b], 1e-12);
    const double zb = c.nodes.Z[b] - c.p.DZ[b] / 2;
    const double rate = HCONODE(b, c.nodes.THETA[b], c.nodes, c.hyd, 0, c.soil->FMOB) * 24 * c.p.DZ[b] / 0.64;
    EXPECT_NEAR(s.QCRIN[b], -(-1000 - zb) * rate * k.f, 1e-9 * s.QCRIN[b]);
    EXPECT_DOUBLE_EQ(s.QCRACK, s.QCRIN[b]);
    for (int i = 1; i <= 6; ++i) {
      if (i != b) {
        EXPECT_EQ(s.QCRIN[i], 0) << i;
      }
    }
  }

  // A matrix that shrinks only vertically (GEOMF 1) subsides without
  // cracking: no crack area nor volume, the level at the crack bottom.
  Cracks c;
  c.p.GEOMF = 1;
  c.soil->VCRACK = 0;
  c.nodes.POND = 0.3;
  c.run();
  EXPECT_EQ(c.soil->CRAREA, 0);
  EXPECT_EQ(c.soil->PONDCR, 0.3);
  EXPECT_NEAR(c.soil->WLCRACK, -17.5 - 2.5, 1e-12);
  EXPECT_EQ(c.soil->QCRACK, 0);
}

TEST(CRACK, NoMoreLeavesThanTheCracksHold) {
  // Over a step of 0.1 d the lateral infiltration alone would take about
  // 10 cm from 0.3 cm of crack water: all rates are scaled so that the
  // cracks and the ponding water that enters them are emptied exactly.
  Cracks c;
  const SoilState& s = *c.soil;
  c.soil->VCRACK = C40 + 0.4 * C35;
  c.nodes.POND = 0.05;
  c.run(1e-5);
  const double q3 = s.QCRIN[3], q4 = s.QCRIN[4], drar = s.QDRAR;
  ASSERT_GT((q3 + q4 + drar) * 0.1, 1.0);
  c.run(0.1);
  EXPECT_NEAR((s.QCRACK + s.QDRAR) * 0.1, c.soil->VCRACK + 0.05, 1e-14);
  EXPECT_NEAR(s.QCRIN[3] / s.QCRIN[4], q3 / q4, 1e-12);
  EXPECT_NEAR(s.QDRAR / s.QCRIN[4], drar / q4, 1e-12);
  EXPECT_DOUBLE_EQ(s.QCRACK, s.QCRIN[3] + s.QCRIN[4]);
  // Rapid drainage faster than the step empties the cracks, no more.
  c.water({0.495, 0.46, 0.47, 0.47, 0.47, 0.47});
  c.nodes.POND = 0;
  c.p.RAPCOEF = 10000;
  c.run(0.01);
  EXPECT_NEAR(s.QDRAR * 0.01, c.soil->VCRACK, 1e-15);
}

TEST(CrackRun, TheBalanceHoldsWhileCracksFillAndClose) {
  // 100 cm of the reference soil over a closed bottom, drying above a water
  // table at -150 cm: cracks open down to about -75 cm. Days of evaporation
  // with a shower that the cracks take in and hand to the dry matrix over
  // long steps, then rain that ponds until the wet soil closes the cracks,
  // then evaporation again.
  fieldtest::Field f(50, 2.0, 6);
  referenceCracks(f.s.profil);
  f.hydrostatic(-150);
  ASSERT_EQ(f.soil.NODZNC, 1);

  double worst = 0, vmax = 0, qmax = 0, areaMax = 0;
  int closedSteps = 0;
  auto watch = [&] {
    worst = std::max(worst, std::fabs(f.balanceError()));
    vmax = std::max(vmax, f.soil.VCRACK);
    qmax = std::max(qmax, f.soil.QCRACK);
    areaMax = std::max(areaMax, f.soil.CRAREA);
    if (f.soil.CRAREA == 0) ++closedSteps;
  };
  struct Spell {
    int days;
    double peva, rain;
  };
  for (Spell w : {Spell{3, 0.5, 0}, Spell{1, 0, 2}, Spell{3, 0.5, 0}, Spell{2, 0, 8}, Spell{1, 0, 30}, Spell{5, 0.5, 0}}) {
    f.weather(w.peva, w.rain);
    for (int d = 0; d < w.days; ++d) f.day(watch);
  }
  // The cracks took water, gave it to the matrix and drained some of it
  // away, and closed; the water balance with the crack storage held at
  // every step.
  EXPECT_GT(areaMax, 0.05);
  EXPECT_GT(vmax, 0.1);
  EXPECT_GT(qmax, 0.1);
  EXPECT_GT(f.soil.bal.CQDRAR, 0.01);
  EXPECT_GT(closedSteps, 0);
  EXPECT_GE(f.soil.VCRACK, 0);
  EXPECT_NEAR(f.soil.bal.CNRAI, 48, 1e-9);
  EXPECT_LT(worst, 1e-4);
}
