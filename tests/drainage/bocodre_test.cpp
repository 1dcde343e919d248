// Extended drainage fluxes against the surface water levels.
#include <gtest/gtest.h>

#include <cmath>

#include "drainage/bocodre.h"
#include "drainage/swtable.h"
#include "drainage_run.h"

using namespace vado;
using drainagetest::expectStop;
using drainagetest::fixture;
using drainagetest::System;

namespace {

constexpr double PONDMX = 1.0;

// Wetted perimeter of the ditch of DITCH.DRE with water d cm deep.
double wetper(double d) { return 100.0 + 2.0 * std::sqrt(d * d + std::pow(d / 0.66, 2)); }

// The ditch's flux for the head dh against a water depth d: resistance
// 100 d (drainage) or 150 d (infiltration) plus 0.8 d times spacing over
// wetted perimeter.
double ditchFlux(double dh, double wp) { return dh / ((dh > 0 ? 100.0 : 150.0) + 0.8 * 10000.0 / wp); }

struct Flux {
  System s{fixture("DITCH.DRE")};
  void run(double gwl, double wls, double pond = 0.0, double T = 100.0, double DT = 0.1) {
    BOCODRE(s.dre, gwl, pond, PONDMX, T, DT, wls, s.dra);
  }
  double q(int i) const { return s.dra.QDRA[i]; }
};

}  // namespace

TEST(Bocodre, ChannelAndTubeAgainstTheSurfaceWaterLevel) {
  Flux f;
  // Level -80 cm: the ditch (bottom -150) holds 70 cm, the tube (bottom -90)
  // drains against the water level.
  f.run(-60.0, -80.0);
  EXPECT_NEAR(f.q(1), ditchFlux(20.0, wetper(70.0)), 1e-15);
  EXPECT_EQ(f.s.dra.HDRAIN[1], -80.0);
  EXPECT_NEAR(f.s.dra.WETPER[1], wetper(70.0), 1e-12);
  EXPECT_NEAR(f.q(2), 20.0 / 50.0, 1e-15);
  EXPECT_NEAR(f.s.dra.QDRD, f.q(1) + f.q(2), 1e-15);
  // Level -110 cm, below the tube: the tube drains against its bottom.
  f.run(-60.0, -110.0);
  EXPECT_NEAR(f.q(1), ditchFlux(50.0, wetper(40.0)), 1e-15);
  EXPECT_NEAR(f.q(2), 30.0 / 50.0, 1e-15);
  EXPECT_EQ(f.s.dra.HDRAIN[2], -90.0);
  // Groundwater near the surface adds the ponding.
  f.run(-0.05, -110.0, 2.0);
  EXPECT_NEAR(f.q(1), ditchFlux(109.95 + 2.0, wetper(40.0)), 1e-14);
  // A flooded field exchanges nothing.
  f.run(1.5, 2.0, 1.5);
  EXPECT_EQ(f.q(1), 0.0);
  EXPECT_EQ(f.q(2), 0.0);
  EXPECT_EQ(f.s.dra.QDRD, 0.0);
}

TEST(Bocodre, InfiltrationStopsGrowingBelowGWLINF) {
  Flux f;
  f.s.dre.GWLINF[1] = -100.0;
  f.run(-50.0, -20.0);
  EXPECT_NEAR(f.q(1), ditchFlux(-30.0, wetper(130.0)), 1e-15);
  f.run(-150.0, -20.0);
  EXPECT_NEAR(f.q(1), ditchFlux(-80.0, wetper(130.0)), 1e-15);
}

TEST(Bocodre, ChannelWithinAMillimetreOfItsBottomIsDry) {
  Flux f;
  f.s.dra.HDRAIN[1] = 7.0;
  f.run(-160.0, -149.9995);
  EXPECT_EQ(f.q(1), 0.0);
  EXPECT_EQ(f.s.dra.WETPER[1], 0.0);
  EXPECT_EQ(f.s.dra.HDRAIN[1], 7.0);  // left as it was
  // With groundwater above its bottom it drains against the bottom.
  f.run(-60.0, -149.9995);
  EXPECT_NEAR(f.q(1), ditchFlux(90.0, 100.0), 1e-15);
  EXPECT_EQ(f.s.dra.WETPER[1], 100.0);
}

TEST(Bocodre, WithoutASurfaceWaterSystemNothingInfiltrates) {
  Flux f;
  f.s.dra.SWSRF = 1;
  f.run(-160.0, 50.0);  // a level from elsewhere is not used
  EXPECT_EQ(f.q(1), 0.0);
  EXPECT_EQ(f.q(2), 0.0);
  f.run(-60.0, 50.0);
  EXPECT_NEAR(f.q(1), ditchFlux(90.0, 100.0), 1e-15);
  EXPECT_NEAR(f.q(2), 30.0 / 50.0, 1e-15);
  EXPECT_EQ(f.s.dra.QDRD, 0.0);
}

// A ditch without bottom width or entry and exit resistances: dry, it has
// no wetted perimeter and touches no soil; with water its sides do.
TEST(Bocodre, ADryChannelWithoutWidthGivesNoFlux) {
  Flux f;
  f.s.dre.WIDTHR[1] = 0.0;
  f.s.dre.RENTRY[1] = f.s.dre.REXIT[1] = 0.0;
  f.run(-60.0, -149.9995);
  EXPECT_EQ(f.q(1), 0.0);
  EXPECT_EQ(f.s.dra.WETPER[1], 0.0);
  EXPECT_NEAR(f.s.dra.QDRD, f.q(2), 1e-15);
  // Without a surface water system every channel is dry.
  f.s.dra.SWSRF = 1;
  f.run(-60.0, -110.0);
  EXPECT_EQ(f.q(1), 0.0);
  EXPECT_NEAR(f.q(2), 30.0 / 50.0, 1e-15);
  f.s.dra.SWSRF = 2;
  f.run(-60.0, -110.0);
  EXPECT_NEAR(f.q(1), 50.0 / 100.0, 1e-15);
  EXPECT_NEAR(f.s.dra.WETPER[1], 2.0 * std::sqrt(40.0 * 40.0 + std::pow(40.0 / 0.66, 2)), 1e-12);
}

TEST(Bocodre, ChannelsDrawNoMoreThanStorageAndSupply) {
  Flux f;
  // 1 cm of water in the ditch, groundwater far below: in a step of 1 d the
  // ditch would lose more than its storage and the supply of 0.2 cm/d.
  f.s.dra.WST = WSTLEV(-149.0, f.s.dre.STTAB);
  f.run(-300.0, -149.0, 0.0, 100.0, 1.0);
  const double q1 = ditchFlux(-151.0, wetper(1.0));
  const double qdrd = -(0.2 + f.s.dra.WST);
  EXPECT_NEAR(f.s.dra.QDRD, qdrd, 1e-15);
  EXPECT_NEAR(f.q(1), q1 * qdrd / q1, 1e-15);
  EXPECT_EQ(f.q(2), 0.0);
  // A negative supply capacity, which the file admits, cannot be met.
  f.s.dre.WSCAP[2] = -5.0;
  std::string console;
  EXPECT_EQ(drainagetest::run([&] { f.run(-60.0, -149.0, 0.0, 100.0, 1.0); }, console), EXIT_STOPPED);
  EXPECT_NE(console.find("BOCODRE: error algorithm swbal\n"), std::string::npos) << console;
  expectStop([&] { f.run(-60.0, -110.0, 0.0, 365.0); }, "BOCODRE: err. sw-management   periods");
}
