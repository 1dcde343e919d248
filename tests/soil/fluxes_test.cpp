#include <gtest/gtest.h>

#include "soil/fluxes.h"

using namespace vado;

namespace {

// Three compartments of 2 cm over a step of 0.5 d, with uptake, drainage
// from two levels, crack infiltration and a change of immobile water.
struct Step {
  Step() {
    p.NUMNOD = 3;
    const double thm1[] = {0.30, 0.32, 0.35}, th[] = {0.31, 0.31, 0.36};
    for (int i = 1; i <= 3; ++i) {
      p.DZ[i] = 2;
      nodes.THETM1[i] = thm1[i - 1];
      nodes.THETA[i] = th[i - 1];
    }
    soil.DTHIM[2] = 0.001;
    nodes.QROT[1] = 0.1;
    nodes.QROT[2] = 0.05;
    soil.dra.QDRAIN(1, 3) = 0.2;
    soil.dra.QDRAIN(5, 2) = 0.03;  // every level counts, in use or not
    soil.QCRIN[2] = 0.02;
    soil.TRARAT = 0.15;
    soil.QDRTOT = 0.23;
    soil.QCRACK = 0.02;
    // The storage change of the nodes: (0.01 - 0.009 + 0.01) x 2 cm.
    soil.VOLM1 = 10;
    soil.bal.VOLACT = 10.022;
    soil.bal.INQ[1] = 1;
    clock.DT = 0.5;
  }
  void run(int swbotb, double qbot, double qtop) {
    soil.bbc.SWBOTB = swbotb;
    soil.QBOT = qbot;
    clock.QTOP = qtop;
    FLUXES(p, met, nodes, clock, soil);
  }
  PROFIL p;
  METDAY met;
  NODES nodes;
  CLOCK clock;
  SoilState soil;
};

}  // namespace

TEST(Fluxes, NodeBalancesFromTheBottomUp) {
  // Hand calculation: Q(4) = QBOT = -0.3; Q(3) = -0.3 - 0.01 x 4 - 0.2;
  // Q(2) = Q(3) + 0.009 x 4 - 0.05 - 0.03 + 0.02; Q(1) = Q(2) - 0.04 - 0.1.
  for (int option : {2, 3, 4, 6}) {
    Step s;
    s.run(option, -0.3, 99);
    EXPECT_EQ(s.soil.QBOT, -0.3) << option;
    EXPECT_DOUBLE_EQ(s.nodes.Q[4], -0.3);
    EXPECT_DOUBLE_EQ(s.nodes.Q[3], -0.54);
    EXPECT_DOUBLE_EQ(s.nodes.Q[2], -0.564);
    EXPECT_DOUBLE_EQ(s.nodes.Q[1], -0.704);
    EXPECT_DOUBLE_EQ(s.clock.QTOP, -0.704);
    EXPECT_DOUBLE_EQ(s.soil.bal.INQ[1], 1 - 0.352);
    EXPECT_DOUBLE_EQ(s.soil.bal.INQ[4], -0.15);
  }
}

TEST(Fluxes, HeadBottomsCloseTheProfileBalance) {
  // With a given head, free drainage or free outflow the bottom flux follows
  // from the profile balance: 0.044 + QTOP + 0.15 + 0.23 - 0.02, so that the
  // flux at the top reproduces the solver's QTOP.
  for (int option : {1, 5, 7, 8}) {
    Step s;
    s.run(option, 99, -0.704);
    EXPECT_NEAR(s.soil.QBOT, -0.3, 1e-12) << option;
    EXPECT_NEAR(s.nodes.Q[1], -0.704, 1e-12) << option;
  }
}

TEST(Fluxes, SoilLimitedEvaporation) {
  // EVAP = what the upward surface flux (0.596 cm/d) leaves after the water
  // supplied at the surface, less the correction flux (0.01): the ponding
  // water that stays out of the cracks, offered within the step of 0.5 d,
  // and the rain and irrigation that miss the cracks.
  struct Case {
    double pond, pondcr, rain, nird, crarea, evap;
  };
  const Case cases[] = {
      {0, 0, 0.1, 0, 0, 0.596 - 0.01 + 0.1},
      {0.2, 0.05, 0.1, 0, 0, 0.596 - 0.01 + 0.15 / 0.5 + 0.1},
      {0, 0, 0.1, 0.4, 0, 0.596 - 0.01 + 0.5},
      {0, 0, 0.1, 0.4, 0.25, 0.596 - 0.01 + 0.75 * 0.5},
      {0.2, 0.05, 0.1, 0.4, 0.25, 0.596 - 0.01 + 0.15 / 0.5 + 0.75 * 0.5},
  };
  for (const Case& c : cases) {
    Step s;
    s.soil.FLEVLIM = 1;
    s.soil.EVAP = 5;
    s.soil.bal.QCORR = 0.01;
    s.nodes.POND = c.pond;
    s.soil.PONDCR = c.pondcr;
    s.met.RAIFLX = c.rain;
    s.met.NIRD = c.nird;
    s.soil.CRAREA = c.crarea;
    s.run(6, 1.0, 0);
    EXPECT_DOUBLE_EQ(s.nodes.Q[1], 0.596);
    EXPECT_NEAR(s.soil.EVAP, c.evap, 1e-14) << c.pond << " " << c.nird << " " << c.crarea;
  }
  // Never below 0.
  Step s;
  s.soil.FLEVLIM = 1;
  s.met.RAIFLX = 0.1;
  s.run(6, -0.3, 0);
  EXPECT_EQ(s.soil.EVAP, 0);
  // Without the limit EVAP stays.
  s.soil.FLEVLIM = 0;
  s.soil.EVAP = 5;
  s.run(6, 1.0, 0);
  EXPECT_EQ(s.soil.EVAP, 5);
}
