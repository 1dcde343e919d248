#include "soil/rootex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace vado;

namespace {

// A column of equal nodes of one layer, the stress heads of the uptake
// examples (h3 = -600 cm at the demand of 3 cm/d) and a crop whose roots
// still grow, with a root density falling linearly from 2 at the surface to
// 0 at the root tip (integral 1).
struct Column {
  std::unique_ptr<NODES> nodes = std::make_unique<NODES>();
  std::unique_ptr<PROFIL> profil = std::make_unique<PROFIL>();
  CROPSOIL crop;
  METDAY met;
  Arr<double, MAHO> THSAT;
  int SWSOLU = 0;
  double TRARAT = -1;

  Column(int numnod, double dz, double rd) {
    profil->NUMNOD = numnod;
    profil->NUMLAY = 1;
    profil->BOTCOM[1] = numnod;
    for (int i = 1; i <= numnod; ++i) {
      profil->DZ[i] = dz;
      nodes->Z[i] = -(i - 0.5) * dz;
      nodes->LAYER[i] = 1;
      nodes->H[i] = -100;
      nodes->THETA[i] = 0.3;
      nodes->QROT[i] = 99;
    }
    THSAT[1] = 0.45;
    crop.RDNEG = -rd;
    crop.RD = rd;
    crop.RDCLIM = rd + 50;
    crop.HLIM1 = -10;
    crop.HLIM2U = -25;
    crop.HLIM2L = -25;
    crop.HLIM3H = -400;
    crop.HLIM3L = -800;
    crop.HLIM4 = -8000;
    crop.ADCRH = 5;
    crop.ADCRL = 1;
    crop.ECMAX = 1.7;
    crop.ECSLOP = 10;
    const double rdctb[] = {0, 2, 1, 0};
    for (int i = 1; i <= 4; ++i) crop.RDCTB[i] = rdctb[i - 1];
    crop.NRDCTB = 4;
    met.PTRA = 0.4;
    met.ATMDEM = 3;
  }
  double run() {
    ROOTEX(*nodes, *profil, crop, met, THSAT, SWSOLU, TRARAT);
    return TRARAT;
  }
  double q(int i) const { return nodes->QROT[i]; }
};

// The stress factor of one node of 10 cm that holds the whole root zone.
double factorAt(double h, double atmdem = 3) {
  Column c(1, 10, 10);
  c.nodes->H[1] = h;
  c.met.ATMDEM = atmdem;
  return c.run() / c.met.PTRA;
}

}  // namespace

TEST(Rootex, WaterStressFollowsTheHeads) {
  struct Case {
    double h, factor;
  };
  const Case cases[] = {
      {-5, 0},       {-10, 0},  // too wet, at HLIM1 too
      {-15, 1.0 / 3},         // (HLIM1 - h) / (HLIM1 - h2)
      {-25, 1},      {-600, 1},  // full uptake from h2 down to h3
      {-1000, 7000.0 / 7400},  // (HLIM4 - h) / (HLIM4 - h3)
      {-8000, 0},    {-9000, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(factorAt(c.h), c.factor, 1e-14) << c.h;
  EXPECT_NEAR(factorAt(-1000), 0.9459459, 1e-7);
}

TEST(Rootex, ThirdStressHeadFollowsTheDemand) {
  // At h = -1000 cm the factor is 7000 / (8000 + h3).
  struct Case {
    double atmdem, h3;
  };
  const Case cases[] = {{0.5, -800}, {1, -800}, {3, -600}, {5, -400}, {6, -400}};
  for (const Case& c : cases) {
    EXPECT_NEAR(factorAt(-1000, c.atmdem), 7000 / (8000 + c.h3), 1e-14) << c.atmdem;
  }
  // One level for high and low demand, and the demand on it: HLIM3H.
  Column c(1, 10, 10);
  c.crop.ADCRH = c.crop.ADCRL = c.met.ATMDEM = 2;
  c.nodes->H[1] = -1000;
  EXPECT_NEAR(c.run() / c.met.PTRA, 7000.0 / 7600, 1e-14);
}

TEST(Rootex, TopLayerAndSubLayerHaveTheirOwnOptimum) {
  Column c(2, 5, 10);
  c.profil->NUMLAY = 2;
  c.profil->BOTCOM[1] = 1;
  c.profil->BOTCOM[2] = 2;
  c.crop.HLIM2L = -50;
  c.nodes->H[1] = c.nodes->H[2] = -30;
  c.run();
  EXPECT_NEAR(c.q(1), 0.5 * c.met.PTRA, 1e-15);         // below HLIM2U: optimal
  EXPECT_NEAR(c.q(2), 0.5 * c.met.PTRA * 0.5, 1e-15);   // (-10 + 30) / (-10 + 50)
}

TEST(Rootex, SalinityReducesUptakeOnlyWithSoluteTransport) {
  Column c(1, 10, 10);
  c.nodes->CML[1] = 2;  // EC = 1.492 * 2 * 0.3 / 0.45 = 1.9893333
  EXPECT_DOUBLE_EQ(c.run(), c.met.PTRA);
  c.SWSOLU = 1;
  EXPECT_NEAR(c.run() / c.met.PTRA, 0.9710667, 1e-7);
  EXPECT_NEAR(c.run() / c.met.PTRA, (100 - (1.492 * 2 * 0.3 / 0.45 - 1.7) * 10) / 100, 1e-14);
  // From ECMAX + 100 / ECSLOP on the node gives nothing.
  c.nodes->CML[1] = 11.8 * 0.45 / (1.492 * 0.3);
  EXPECT_EQ(c.run(), 0.0);
}

TEST(Rootex, UniformRootsTakeThePotentialTranspiration) {
  // Roots to 7 cm in nodes of 2 cm: the fourth node counts its upper 1 cm.
  Column c(5, 2, 7);
  c.run();
  EXPECT_NEAR(c.TRARAT, c.met.PTRA, 1e-15);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(c.q(i), 2.0 / 7 * c.met.PTRA, 1e-15);
  EXPECT_NEAR(c.q(4), 1.0 / 7 * c.met.PTRA, 1e-15);
  EXPECT_EQ(c.q(5), 0.0);

  // Roots deeper than the 10 cm column: only the column's share.
  Column deep(5, 2, 15);
  EXPECT_NEAR(deep.run(), 10.0 / 15 * deep.met.PTRA, 1e-15);
}

TEST(Rootex, ShallowGrowingRootsAreUniformOtherwiseTheTableWeighs) {
  struct Case {
    double rd, rdclim;
    bool uniform;
  };
  const Case cases[] = {
      {7, 50, true},    // seven root nodes, roots still growing
      {8, 50, false},   // eight root nodes
      {7, 7, false},    // roots at their maximum depth
      {7.2, 7.2, false} // the last node's centre lies below the roots
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.rd);
    Column c(10, 1, k.rd);
    c.crop.RDCLIM = k.rdclim;
    c.run();
    const double D = k.rd, P = c.met.PTRA;
    auto rho = [&](double depth) { return depth < D ? 2 * (1 - depth / D) : 0.0; };
    double sum = 0;
    for (int i = 1; i <= 10; ++i) {
      const double top = i - 1.0, bottom = std::min(i * 1.0, D);
      double expected = 0;
      if (top < D) {
        expected = (bottom - top) * P / D;
        if (!k.uniform) expected *= (rho(top) + rho(i - 0.5) + rho(bottom)) / 3;
      }
      EXPECT_NEAR(c.q(i), expected, 1e-15) << i;
      sum += expected;
    }
    EXPECT_NEAR(c.TRARAT, sum, 1e-15);
    // A linear density is integrated exactly over whole nodes.
    if (k.rd == 8 || k.rd == 7) {
      EXPECT_NEAR(c.TRARAT, P, 1e-15);
    }
  }
}

TEST(Rootex, BareSoilTakesNothing) {
  for (double rd : {0.0, 0.0005}) {
    Column c(5, 2, rd);
    EXPECT_EQ(c.run(), 0.0);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(c.q(i), 0.0);
  }
}
