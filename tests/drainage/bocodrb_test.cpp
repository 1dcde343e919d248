// Basic drainage fluxes against hand calculations of the drain formulas.
#include <gtest/gtest.h>

#include <cmath>

#include "drainage/bocodrb.h"
#include "drainage_run.h"

using namespace vado;

namespace {

double flux(const DRBSET& d, double gwl, double pond = 0.0, double t = 0.0) {
  Arr<double, MAXLEV> q;
  BOCODRB(d, gwl, pond, t, 1, q);
  return q[1];
}

// One drain 100 cm deep, 10 m apart, 5 d entry resistance, 30 cm wet perimeter.
DRBSET formula(int ipos, double basegw) {
  DRBSET d;
  d.DRAMET = 2;
  d.IPOS = ipos;
  d.BASEGW = basegw;
  d.KHTOP = 10.0;
  d.ENTRES = 5.0;
  d.WETPER = 30.0;
  d.L[1] = 1000.0;
  d.ZBOTDR[1] = -100.0;
  return d;
}

}  // namespace

TEST(Bocodrb, FluxTableHoldsItsEndsAndInterpolates) {
  DRBSET d;
  d.DRAMET = 1;
  const double tab[] = {20, 0.5, 100, 0.1, 200, 0.0};
  for (int i = 0; i < 6; ++i) d.QDRTAB[i + 1] = tab[i];
  d.NQDRTAB = 6;
  EXPECT_DOUBLE_EQ(flux(d, -10.0), 0.5);
  EXPECT_DOUBLE_EQ(flux(d, -150.0), 0.05);
  EXPECT_DOUBLE_EQ(flux(d, -300.0), 0.0);
}

// Groundwater 40 cm above the drain. The expected fluxes are DH / R with R
// worked out by hand from the formula of each position (pi = 3.14159).
TEST(Bocodrb, DrainFormulaOfEachPosition) {
  struct Case {
    const char* name;
    DRBSET d;
    double q;
  };
  DRBSET on = formula(1, -100.0);  // R = L^2 / (4 KH DH) + ENTRES = 625 + 5
  DRBSET mid = formula(2, -150.0);  // DBOT 50: x = 0.314159, DEQ = 46.9466
  DRBSET series = formula(2, -200.0);  // DBOT 100: x = 0.628318, DEQ = 76.5364
  DRBSET quarter = formula(2, -5000.0);  // L 800 cm limits DBOT to 200: DEQ = 90.6877
  quarter.L[1] = 800.0;
  DRBSET interface = formula(3, -150.0);  // as mid, the flow below the drain through KHBOT
  interface.KHBOT = 30.0;
  DRBSET lower = formula(4, -200.0);  // RV 10 + 4, RH 62.5, RR 38.3237
  lower.ZINTF = -80.0;
  lower.KVTOP = 2.0;
  lower.KVBOT = 5.0;
  lower.KHBOT = 20.0;
  DRBSET upper = formula(5, -300.0);  // RV 20, RH 1e6 / 40000, RR 148.0070
  upper.ZINTF = -150.0;
  upper.KVTOP = 2.0;
  upper.KHBOT = 30.0;
  upper.GEOFAC = 4.8;
  const Case cases[] = {
      {"on the impervious layer", on, 40.0 / 630.0},
      {"Hooghoudt, middle formula", mid, 0.20864189955338827},
      {"Hooghoudt, series", series, 0.2974313953963708},
      {"Hooghoudt, region a quarter of the spacing", quarter, 0.5176290136353974},
      {"at the interface", interface, 0.48357584836446293},
      {"Ernst, lower layer", lower, 40.0 / (14.0 + 62.5 + 38.32367700196194 + 5.0)},
      {"Ernst, upper layer", upper, 40.0 / (20.0 + 25.0 + 148.00698507548964 + 5.0)},
  };
  for (const Case& c : cases) EXPECT_NEAR(flux(c.d, -60.0), c.q, 1e-12) << c.name;
}

// A drain in the fine top layer whose flow region ends above the interface:
// L 200 cm, drain at -100 cm, interface at -200 cm, impervious base at
// -300 cm, KHTOP = KVTOP = 1 cm/d, KHBOT 10 cm/d, GEOFAC 4, wet perimeter
// 30 cm, entry resistance 5 d, groundwater at -60 cm. By hand:
//   ZIMP = max(-100 - 200/4, -300) = -150, so DBOT = 50 cm;
//   the top layer conducts below the drain over D1 = min(-100 + 200, 50) = 50 cm,
//   the bottom layer over max(0, -200 + 150) = 0 cm;
//   RV = (-60 + 100) / 1 = 40 d;
//   RH = 200^2 / (8 * 1 * 50 + 8 * 10 * 0) = 100 d;
//   RR = 200 / (3.14159 * sqrt(1 * 1)) * ln(4 * 50 / 30) = 63.66203 * 1.897120 = 120.7745 d;
//   R = 40 + 100 + 120.7745 + 5 = 265.7745 d and Q = 40 / R = 0.1505 cm/d.
// (Taking the whole 100 cm of top layer and a negative bottom-layer depth
// of -50 cm gave 0.2026 cm/d.)
TEST(Bocodrb, ErnstInTheTopLayerWithTheFlowRegionAboveTheInterface) {
  DRBSET d = formula(5, -300.0);
  d.L[1] = 200.0;
  d.ZINTF = -200.0;
  d.KHTOP = d.KVTOP = 1.0;
  d.KHBOT = 10.0;
  d.GEOFAC = 4.0;
  EXPECT_NEAR(flux(d, -60.0), 0.1505, 0.00005);
  EXPECT_NEAR(flux(d, -60.0), 40.0 / (40.0 + 100.0 + 200.0 / 3.14159 * std::log(200.0 / 30.0) + 5.0), 1e-12);
}

TEST(Bocodrb, DrainFormulaNeverInfiltratesAndTakesPondingAtTheSurface) {
  const DRBSET d = formula(1, -100.0);
  EXPECT_EQ(flux(d, -100.0), 0.0);
  EXPECT_EQ(flux(d, -130.0), 0.0);
  // Groundwater at the surface under 2 cm of water: DH = 102 cm.
  EXPECT_NEAR(flux(d, 0.0, 2.0), 102.0 / (1.0e6 / (4.0 * 10.0 * 102.0) + 5.0), 1e-12);
  EXPECT_NEAR(flux(d, -1.0, 2.0), 99.0 / (1.0e6 / (4.0 * 10.0 * 99.0) + 5.0), 1e-12);
}

TEST(Bocodrb, ImpossibleGeometryStops) {
  // An impervious layer above the drain stops even with groundwater below the drain.
  drainagetest::expectStop([] { flux(formula(2, -50.0), -150.0); }, "Error - Bocodrb: DBOT negative");
  DRBSET lower = formula(4, -200.0);
  lower.ZINTF = -120.0;
  lower.KVTOP = lower.KVBOT = lower.KHBOT = 1.0;
  drainagetest::expectStop([&] { flux(lower, -60.0); }, "Error - check ZINTF and ZBOTDR");
  // Not checked while the drain does not drain.
  EXPECT_EQ(flux(lower, -110.0), 0.0);
  DRBSET upper = formula(5, -300.0);
  upper.ZINTF = -80.0;
  drainagetest::expectStop([&] { flux(upper, -60.0); }, "Error - check ZINTF and ZBOTDR");
}

TEST(Bocodrb, LevelsDrainAndInfiltrateThroughTheirResistances) {
  DRBSET d;
  d.DRAMET = 3;
  // Level 1 a tube at -100 cm, level 2 a channel at -150 cm whose level falls
  // from -100 cm on day 1 to -120 cm on day 11, level 3 a channel within 1 mm
  // of its bottom.
  for (int l = 1; l <= 3; ++l) {
    d.DRARES[l] = 200.0;
    d.INFRES[l] = 400.0;
    d.SWALLO[l] = 1;
  }
  d.ZBOTDR[1] = -100.0;
  d.SWDTYP[1] = 1;
  d.ZBOTDR[2] = d.ZBOTDR[3] = -150.0;
  d.SWDTYP[2] = d.SWDTYP[3] = 2;
  const double ch2[] = {1, -100, 11, -120};
  const double ch3[] = {1, -149.9995};
  for (int i = 0; i < 4; ++i) d.CHLTAB[2][i + 1] = ch2[i];
  d.NCHLTAB[2] = 4;
  d.CHLTAB[3][1] = ch3[0];
  d.CHLTAB[3][2] = ch3[1];
  d.NCHLTAB[3] = 2;

  Arr<double, MAXLEV> q;
  BOCODRB(d, -60.0, 0.0, 4.0, 3, q);  // day index 5: channel 2 at -108 cm
  EXPECT_NEAR(q[1], 40.0 / 200.0, 1e-15);
  EXPECT_NEAR(q[2], 48.0 / 200.0, 1e-12);
  EXPECT_NEAR(q[3], 90.0 / 200.0, 1e-15);  // a dry channel drains against its bottom
  BOCODRB(d, -140.0, 0.0, 0.0, 3, q);
  EXPECT_NEAR(q[1], -40.0 / 400.0, 1e-15);
  EXPECT_NEAR(q[2], -40.0 / 400.0, 1e-15);
  EXPECT_NEAR(q[3], 10.0 / 200.0, 1e-15);
  BOCODRB(d, -160.0, 0.0, 0.0, 3, q);
  EXPECT_NEAR(q[1], -60.0 / 400.0, 1e-15);
  EXPECT_EQ(q[3], 0.0);  // but a dry channel never infiltrates
  BOCODRB(d, 0.0, 3.0, 0.0, 3, q);  // ponding adds to the head at the surface
  EXPECT_NEAR(q[1], 103.0 / 200.0, 1e-15);

  d.SWALLO[1] = 3;
  d.SWALLO[2] = 2;
  BOCODRB(d, -140.0, 0.0, 0.0, 2, q);
  EXPECT_EQ(q[1], 0.0);
  EXPECT_NEAR(q[2], -40.0 / 400.0, 1e-15);
  BOCODRB(d, -60.0, 0.0, 0.0, 2, q);
  EXPECT_NEAR(q[1], 40.0 / 200.0, 1e-15);
  EXPECT_EQ(q[2], 0.0);
}
