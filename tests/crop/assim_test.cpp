#include "crop/assim.h"

#include <gtest/gtest.h>

#include <cmath>

#include "crop/astro.h"

using namespace vado;

namespace {

constexpr double sp(double x) { return static_cast<double>(static_cast<float>(x)); }

// A summer day at De Bilt: 21 June, 52.1 degrees north.
struct Day {
  int DAYNO = 172;
  double DAYLEN = 0, PHOTODAYLEN = 0, SINPROD = 0, COSPROD = 0;
  explicit Day(int dayno = 172, double lat = 52.1) : DAYNO(dayno) {
    ASTRO(DAYNO, lat, DAYLEN, PHOTODAYLEN, SINPROD, COSPROD);
  }
};

struct Light {
  double SINELEV = 0, PARDIRECT = 0, PARDIFFUSE = 0;
};

Light radiat(const Day& d, double hour, double dayrad) {
  Light l;
  RADIAT(d.DAYNO, hour, d.DAYLEN, d.SINPROD, d.COSPROD, dayrad, l.SINELEV, l.PARDIRECT, l.PARDIFFUSE);
  return l;
}

double assim(double amax, double eff, double lai, double kdif, const Light& l) {
  double g;
  ASSIM(amax, eff, lai, kdif, l.SINELEV, l.PARDIRECT, l.PARDIFFUSE, g);
  return g;
}

double totass(const Day& d, double amax, double eff, double lai, double kdif, double dayrad) {
  double g;
  TOTASS(d.DAYNO, d.DAYLEN, amax, eff, lai, kdif, dayrad, d.SINPROD, d.COSPROD, g);
  return g;
}

}  // namespace

TEST(Radiat, SplitsTheLightByTheClearnessOfTheDay) {
  // 10 h solar time on the summer day, worked out by hand from the formulas
  // for one day in each band of the atmospheric transmission: very clear
  // (0.79, diffuse fraction 0.23), clear (0.36), cloudy (0.12) and dark
  // (0.024, all diffuse by the fraction; the cap of the diffuse flux by the
  // day's mean still leaves a little direct light near noon).
  struct Case {
    double dayrad, direct, diffuse;
  };
  const Case cases[] = {
      {3.3e7, 339.5588318803321, 96.51018025966833},
      {1.5e7, 44.456259362673364, 153.75692797369047},
      {5.0e6, 2.853641535599671, 63.217420909854944},
      {1.0e6, 0.498773719701159, 12.715438769389765},
  };
  const Day d;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dayrad);
    const Light l = radiat(d, 10.0, c.dayrad);
    EXPECT_NEAR(l.SINELEV, 0.8020552752002991, 1e-14);
    EXPECT_NEAR(l.PARDIRECT, c.direct, 1e-9 * c.direct);
    EXPECT_NEAR(l.PARDIFFUSE, c.diffuse, 1e-9 * c.diffuse);
  }
  // At night there is no sun and no light; a day without radiation has none.
  const Light night = radiat(d, 0.5, 1.5e7);
  EXPECT_EQ(night.SINELEV, 0.0);
  EXPECT_EQ(night.PARDIRECT + night.PARDIFFUSE, 0.0);
  const Light none = radiat(d, 10.0, 0.0);
  EXPECT_EQ(none.PARDIRECT, 0.0);
  EXPECT_EQ(none.PARDIFFUSE, 0.0);
}

TEST(Radiat, VisibleLightOfTheDayIsHalfTheGlobalRadiation) {
  // The hourly fluxes spread the day's radiation over the hours by the
  // solar elevation; over the whole day they add up to the visible half of
  // it, at any latitude and season.
  struct Case {
    int dayno;
    double lat;
  };
  for (const Case& c : {Case{172, 52.1}, Case{355, 52.1}, Case{80, 0.0}, Case{172, -30.0}, Case{20, 60.0}}) {
    SCOPED_TRACE(c.dayno);
    const Day d(c.dayno, c.lat);
    const double dayrad = 1.2e7;
    const int steps = 24 * 600;
    double sum = 0;
    for (int i = 0; i < steps; ++i) {
      const Light l = radiat(d, (i + 0.5) * 24.0 / steps, dayrad);
      sum += (l.PARDIRECT + l.PARDIFFUSE) * 86400.0 / steps;
    }
    EXPECT_NEAR(sum / (0.5 * dayrad), 1.0, 1e-6);
  }
}

TEST(Assim, WeakLightIsUsedAtTheInitialEfficiency) {
  // Far from light saturation every leaf assimilates EFF times the light it
  // absorbs, so the canopy assimilates EFF times the PAR absorbed down to
  // LAI: the diffuse and the total direct flux, of which the shaded leaves
  // get the scattered part and the sunlit leaves, facing the sun at every
  // angle, on average half of the beam perpendicular to them.
  const Day d;
  const double eff = 0.45, lai = 2.0, kdif = 0.72;
  for (double dayrad : {1.5e7, 3.3e7}) {
    SCOPED_TRACE(dayrad);
    const Light l = radiat(d, 10.0, dayrad);
    const double sqv = std::sqrt(0.8);
    const double refl = 2 * ((1 - sqv) / (1 + sqv)) / (1 + sp(1.6) * l.SINELEV);
    const double kb = (0.5 / l.SINELEV) * kdif / (sp(0.8) * sqv), kt = kb * sqv;
    auto absorbed = [&](double k) { return 1 - std::exp(-k * lai); };
    const double expected =
        eff * ((1 - refl) * l.PARDIFFUSE * absorbed(kdif) + (1 - refl) * l.PARDIRECT * absorbed(kt) -
               0.8 * l.PARDIRECT * absorbed(kb) + 0.4 * l.PARDIRECT / l.SINELEV * absorbed(kb) / kb);
    EXPECT_NEAR(assim(1e7, eff, lai, kdif, l), expected, 2e-5 * expected);
  }
}

TEST(Assim, SaturatingLightGivesTheMaximumRateOfEveryLeaf) {
  // With leaves saturated at every depth the Gauss weights (1 + 1.6 + 1) /
  // 3.6 leave LAI times AMAX; over the day the same weights again, times the
  // day length.
  const double k = (2 + sp(1.6)) / sp(3.6);
  const Day d;
  const Light l = radiat(d, 10.0, 2e7);
  EXPECT_DOUBLE_EQ(assim(0.05, 10.0, 4.0, 0.6, l), 4.0 * 0.05 * k);
  EXPECT_DOUBLE_EQ(totass(d, 0.05, 10.0, 4.0, 0.6, 2e7), d.DAYLEN * 4.0 * 0.05 * k * k);
}

TEST(Totass, DailyAssimilationOfACanopy) {
  // Worked out by hand from the formulas: the three hours of the day, each
  // with its light and its three canopy depths. A potato-like canopy (AMAX
  // 40, EFF 0.45, LAI 3, KDIF 0.72) on the summer day under 15 MJ/m2, and on
  // 21 December under 2 MJ/m2.
  EXPECT_NEAR(totass(Day(), 40.0, 0.45, 3.0, 0.72, 1.5e7), 564.3397536842078, 1e-9);
  const Day winter(355, 52.1);
  EXPECT_NEAR(winter.DAYLEN, 7.4849362962920925, 1e-12);
  EXPECT_NEAR(totass(winter, 40.0, 0.45, 3.0, 0.72, 2.0e6), 91.59645854254207, 1e-10);
}

TEST(Totass, NothingToAssimilate) {
  const Day d;
  EXPECT_EQ(totass(d, 40.0, 0.45, 3.0, 0.72, 0.0), 0.0);     // no radiation
  EXPECT_EQ(totass(d, 40.0, 0.45, 0.0, 0.72, 1.5e7), 0.0);    // no leaves
  EXPECT_EQ(totass(d, 0.9e-10, 0.45, 3.0, 0.72, 1.5e7), 0.0);  // no capacity
  // Leaves without light use efficiency: nothing, in sun and shade alike.
  EXPECT_EQ(totass(d, 40.0, 0.0, 3.0, 0.72, 1.5e7), 0.0);
}
