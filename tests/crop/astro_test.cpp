/*
 * Checks the day lengths from ASTRO by symmetry about the equator and against fixed midsummer
 * values.
 */
#include <gtest/gtest.h>

#include "crop/astro.h"

using namespace vado;

TEST(Astro, DayLengthInvariants) {
  for (int day : {1, 80, 172, 266, 355, 366}) {
    double dl, pdl, sinp, cosp;
    ASTRO(day, 0.0, dl, pdl, sinp, cosp);
    EXPECT_EQ(dl, 12.0) << day;  // no sine product at the equator
    EXPECT_GT(pdl, 12.0) << day;  // twilight lengthens the photoperiod
    for (double lat : {10.0, 33.3, 52.0, 60.0}) {
      double dlNorth, dlSouth;
      ASTRO(day, lat, dlNorth, pdl, sinp, cosp);
      ASTRO(day, -lat, dlSouth, pdl, sinp, cosp);
      // Daylight at one latitude lasts as long as the night at its mirror latitude.
      EXPECT_NEAR(dlNorth + dlSouth, 24.0, 1e-12) << day << " " << lat;
    }
  }
}

TEST(Astro, MidsummerAt52North) {
  double dl, pdl, sinp, cosp;
  ASTRO(172, 52.0, dl, pdl, sinp, cosp);
  // The tolerance is half a unit of the sixth decimal, the last one given.
  EXPECT_NEAR(dl, 16.496437, 5e-7);
  EXPECT_NEAR(pdl, 17.698799, 5e-7);
}
