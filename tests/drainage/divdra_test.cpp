// Distribution of the level fluxes over the saturated compartments.
#include <gtest/gtest.h>

#include <cmath>

#include "drainage/divdra.h"

using namespace vado;

namespace {

// Ten compartments of 10 cm; layer 1 (KSAT 10 cm/d) in compartments 1-5,
// layer 2 (KSAT 40 cm/d) in 6-10 when `twoLayers`, else layer 1 throughout.
struct Column {
  PROFIL p;
  Arr<double, MAHO> ksat;
  Arr<int, MACP> layer;
  Arr<double, MAXLEV> L;
  DRAFLX dra;

  explicit Column(bool twoLayers, double cofani = 1.0) {
    p.NUMNOD = 10;
    p.NUMLAY = twoLayers ? 2 : 1;
    for (int i = 1; i <= 10; ++i) {
      p.DZ[i] = 10.0;
      layer[i] = twoLayers && i > 5 ? 2 : 1;
    }
    ksat[1] = 10.0;
    ksat[2] = 40.0;
    p.COFANI[1] = p.COFANI[2] = cofani;
  }
  void level(int il, double q, double spacing) {
    dra.NRLEVS = std::max(dra.NRLEVS, il);
    dra.QDRA[il] = q;
    L[il] = spacing;
  }
  void divide(double gwl) {
    for (int il = 1; il <= MAXLEV; ++il) {
      for (int i = 1; i <= 10; ++i) dra.QDRAIN(il, i) = 99.0;  // stale values must go
    }
    DIVDRA(p, ksat, layer, gwl, L, dra);
  }
  double sum(int il) const {
    double s = 0.0;
    for (int i = 1; i <= 10; ++i) s += dra.QDRAIN(il, i);
    return s;
  }
};

}  // namespace

TEST(Divdra, NoFluxOrNoSaturatedZoneDrainsNothing) {
  for (double gwl : {-35.0, -150.0}) {
    Column c(true);
    c.level(1, gwl < -100 ? 0.4 : 0.0, 1000.0);
    c.level(2, 0.0, 1000.0);
    c.divide(gwl);
    for (int il = 1; il <= 2; ++il) {
      for (int i = 1; i <= 10; ++i) EXPECT_EQ(c.dra.QDRAIN(il, i), 0.0) << gwl << " " << il << " " << i;
    }
  }
}

TEST(Divdra, WideSpacingSpreadsOverTheWholeSaturatedZoneByTransmissivity) {
  Column c(true);
  c.level(1, 1.0, 10000.0);
  c.divide(-35.0);
  // Saturated: 5 cm of compartment 4, then 10 cm each of 5 (KSAT 10) and 6-10 (KSAT 40).
  const double tt = 5 * 10 + 10 * 10 + 5 * 10 * 40;
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(c.dra.QDRAIN(1, i), 0.0);
  EXPECT_NEAR(c.dra.QDRAIN(1, 4), 50 / tt, 1e-15);
  EXPECT_NEAR(c.dra.QDRAIN(1, 5), 100 / tt, 1e-15);
  for (int i = 6; i <= 10; ++i) EXPECT_NEAR(c.dra.QDRAIN(1, i), 400 / tt, 1e-15);
  EXPECT_NEAR(c.sum(1), 1.0, 1e-14);

  // At a compartment boundary the compartment above holds no saturated part.
  c.divide(-40.0);
  EXPECT_EQ(c.dra.QDRAIN(1, 4), 0.0);
  EXPECT_NEAR(c.dra.QDRAIN(1, 5), 100.0 / (100 + 5 * 400), 1e-15);
  EXPECT_NEAR(c.sum(1), 1.0, 1e-14);
}

TEST(Divdra, IsotropicRegionReachesAQuarterOfTheSpacing) {
  Column c(false);
  c.level(1, -0.6, 80.0);  // infiltration is spread alike
  c.divide(-35.0);
  // From 35 to 55 cm: 5 cm of compartment 4, all of 5, 5 cm of 6.
  EXPECT_NEAR(c.dra.QDRAIN(1, 4), -0.6 * 5 / 20, 1e-15);
  EXPECT_NEAR(c.dra.QDRAIN(1, 5), -0.6 * 10 / 20, 1e-15);
  EXPECT_NEAR(c.dra.QDRAIN(1, 6), -0.6 * 5 / 20, 1e-15);
  for (int i = 7; i <= 10; ++i) EXPECT_EQ(c.dra.QDRAIN(1, i), 0.0);
}

TEST(Divdra, NarrowerSpacingDrawsFromTheUpperPartOfTheWiderRegion) {
  Column c(false);
  c.level(1, 0.5, 1000.0);
  c.level(2, 0.5, 4000.0);
  c.divide(-35.0);
  // Level 2 (widest) over the whole zone, transmissivity 65 * 10; level 1 over
  // the part whose transmissivity is 650 * 500 / 2500 = 130: 5 cm of
  // compartment 4 and 8 cm of compartment 5.
  EXPECT_NEAR(c.dra.QDRAIN(2, 4), 0.5 * 50 / 650, 1e-15);
  EXPECT_NEAR(c.dra.QDRAIN(2, 10), 0.5 * 100 / 650, 1e-15);
  EXPECT_NEAR(c.dra.QDRAIN(1, 4), 0.5 * 50 / 130, 1e-15);
  EXPECT_NEAR(c.dra.QDRAIN(1, 5), 0.5 * 80 / 130, 1e-15);
  for (int i = 6; i <= 10; ++i) EXPECT_EQ(c.dra.QDRAIN(1, i), 0.0);

  // Its own depth of influence limits it when the zone conducts poorly
  // upward: anisotropy 0.0025 gives S = 0.05, depths of influence of 12.5 cm
  // for 1000 cm and 50 cm for 4000 cm.
  Column a(false, 0.0025);
  a.level(1, 0.5, 1000.0);
  a.level(2, 2.0, 4000.0);
  a.divide(-35.0);
  // Level 2 from 35 to 85 cm, transmissivity 500.
  EXPECT_NEAR(a.dra.QDRAIN(2, 4), 2.0 * 50 / 500, 1e-15);
  EXPECT_NEAR(a.dra.QDRAIN(2, 9), 2.0 * 50 / 500, 1e-15);
  EXPECT_EQ(a.dra.QDRAIN(2, 10), 0.0);
  // Level 1: target 500 * 500 / 8500 = 29.4 lies within compartment 4,
  // above its depth of influence at 47.5 cm.
  EXPECT_NEAR(a.dra.QDRAIN(1, 4), 0.5, 1e-15);
  // With a flux of 4 the target 500 * 4000 / 12000 = 166.7 lies at 51.7 cm,
  // below 47.5 cm: the region ends there, transmissivity 50 + 75.
  a.level(1, 4.0, 1000.0);
  a.divide(-35.0);
  EXPECT_NEAR(a.dra.QDRAIN(1, 4), 4.0 * 50 / 125, 1e-14);
  EXPECT_NEAR(a.dra.QDRAIN(1, 5), 4.0 * 75 / 125, 1e-14);
  EXPECT_EQ(a.dra.QDRAIN(1, 6), 0.0);
}

TEST(Divdra, EveryLevelsCompartmentsSumToItsFlux) {
  Column c(true, 0.3);
  c.level(1, 0.7, 2500.0);
  c.level(2, -0.2, 600.0);
  c.level(3, 1.3, 9000.0);
  c.level(4, 0.0, 5000.0);
  c.level(5, 0.05, 250.0);
  for (double gwl : {-0.0, -12.5, -47.0, -99.0}) {
    c.divide(gwl);
    for (int il = 1; il <= 5; ++il) EXPECT_NEAR(c.sum(il), c.dra.QDRA[il], 1e-13) << gwl << " level " << il;
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(c.dra.QDRAIN(4, i), 0.0);
  }
}

TEST(Divdra, ZoneWithoutVerticalConductivityDrainsFromItsTop) {
  Column c(true, 0.0);
  c.level(1, 0.4, 1000.0);
  c.divide(-40.0);
  // No depth of influence: the first saturated compartment takes the flux.
  EXPECT_EQ(c.dra.QDRAIN(1, 5), 0.4);
  EXPECT_NEAR(c.sum(1), 0.4, 1e-15);
}
