#include <gtest/gtest.h>

#include <cmath>

#include "crop/penmon.h"
#include "runcontrol/precision.h"

using namespace vado;

namespace {

struct Rates {
  double soil, dry, wet;
};

// The summer day at 50.8 N, 100 m, of the worked case, with the Angstrom
// coefficients of the weather module's rule for that latitude.
Rates summerDay(double Hum, double Wind, double RSC, int SWCF, double CF, int CROPSTAT,
                double RAD = 22.07e6) {
  const double LAT = 50.8;
  const double A = 0.4885 - sp(0.0052) * LAT;
  const double B = 0.1563 + sp(0.0074) * LAT;
  Rates r{};
  PENMON(187, LAT, 100.0, A, B, 0.15, 0.23, RAD, 16.9, Hum, Wind, RSC, r.soil, r.dry, r.wet, SWCF,
         CF, CROPSTAT);
  return r;
}

}  // namespace

// Worked by hand from the Penman-Monteith terms: reference crop of 12 cm.
TEST(Penmon, WorkedSummerDay) {
  for (int cropstat : {1, 2}) {
    Rates r = summerDay(1.409, 2.078, 70.0, 1, 1.0, cropstat);
    EXPECT_NEAR(r.soil, 4.4154, 1e-3);
    EXPECT_NEAR(r.dry, 3.7957, 1e-3);
    EXPECT_NEAR(r.wet, 5.0399, 1e-3);
  }
  // A bare soil or a crop factor never looks at the height in CF.
  Rates bare = summerDay(1.409, 2.078, 70.0, 2, 300.0, 1);
  EXPECT_NEAR(bare.dry, 3.7957, 1e-3);
}

TEST(Penmon, RatesStayFiniteAndNonNegative) {
  for (double h = 0.0; h <= 1000.0; h += 0.5) {
    for (double wind = 0.0; wind <= 10.0; wind += 0.5) {
      for (double hum : {-0.5, 0.0, 1.409, 5.0}) {
        Rates r = summerDay(hum, wind, 70.0, 2, h, 2);
        for (double v : {r.soil, r.dry, r.wet}) {
          ASSERT_TRUE(std::isfinite(v) && v >= 0.0) << "h " << h << " wind " << wind << " hum " << hum;
        }
        // A canopy resistance can only slow the evaporation down, as long as
        // the aerodynamic resistance stays positive.
        ASSERT_LE(r.dry, r.wet * (1 + 1e-12)) << "h " << h << " wind " << wind << " hum " << hum;
      }
    }
  }
}

TEST(Penmon, CropHeightHeldAtTheMeasurementHeight) {
  Rates at200 = summerDay(1.409, 2.078, 70.0, 2, 200.0, 2);
  for (double h : {250.0, 270.0, 295.0, 1000.0}) {
    Rates r = summerDay(1.409, 2.078, 70.0, 2, h, 2);
    EXPECT_EQ(r.dry, at200.dry) << h;
    EXPECT_EQ(r.wet, at200.wet) << h;
  }
  // Taller crops below the cap are rougher: more aerodynamic evaporation.
  Rates low = summerDay(1.409, 2.078, 70.0, 2, 50.0, 2);
  Rates high = summerDay(1.409, 2.078, 70.0, 2, 150.0, 2);
  EXPECT_LT(low.wet, high.wet);
  EXPECT_LT(high.wet, at200.wet);
}

TEST(Penmon, HumidityOutsideItsRange) {
  // Supersaturated air has no deficit: the aerodynamic terms vanish, so the
  // wind makes no difference.
  Rates sat = summerDay(10.0, 2.078, 70.0, 1, 1.0, 2);
  Rates satWindy = summerDay(10.0, 8.0, 70.0, 1, 1.0, 2);
  EXPECT_EQ(sat.wet, satWindy.wet);
  EXPECT_EQ(sat.soil, satWindy.soil);
  EXPECT_LT(sat.wet, 5.0399);
  // A negative vapour pressure counts as dry air.
  Rates negative = summerDay(-0.5, 2.078, 70.0, 1, 1.0, 2);
  Rates dry = summerDay(0.0, 2.078, 70.0, 1, 1.0, 2);
  EXPECT_EQ(negative.soil, dry.soil);
  EXPECT_EQ(negative.dry, dry.dry);
  EXPECT_EQ(negative.wet, dry.wet);
}

TEST(Penmon, CalmAndDarkDays) {
  // Without wind the aerodynamic resistance is so large that the canopy
  // resistance no longer matters: dry and wet canopy evaporate alike.
  Rates calm = summerDay(1.409, 0.0, 70.0, 1, 1.0, 2);
  EXPECT_NEAR(calm.dry, calm.wet, 1e-4);
  EXPECT_LT(calm.wet, 5.0399);
  // A dark day: the long-wave loss exceeds the short-wave gain.
  Rates dark = summerDay(1.409, 0.0, 70.0, 1, 1.0, 2, 1.0e5);
  EXPECT_EQ(dark.soil, 0.0);
  EXPECT_EQ(dark.dry, 0.0);
  EXPECT_EQ(dark.wet, 0.0);
}
