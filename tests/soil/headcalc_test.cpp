#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "column.h"
#include "soil/nodefun.h"

using namespace vado;
using columntest::Column;

namespace {

// What the top boundary sees when the solver calls it.
struct TopLog {
  int calls = 0;
  std::vector<double> dt;      // the step at each call
  Arr<double, MACP> firstH;    // heads at the first call
  Arr<double, MACP + 1> firstK;  // conductivities at the first call
  std::vector<Arr<double, MACP>> h, theta;  // the iterate at each call
};
TopLog topLog;

// Keeps the top condition the test set and records the call.
void loggingTop(const PROFIL&, const HYDPAR&, const METDAY&, const NODES& nodes, CLOCK& clock,
                SoilState& soil) {
  if (topLog.calls == 0) {
    topLog.firstH = nodes.H;
    topLog.firstK = soil.KMEAN;
  }
  ++topLog.calls;
  topLog.dt.push_back(clock.DT);
  topLog.h.push_back(nodes.H);
  topLog.theta.push_back(nodes.THETA);
}

// Whether an iterate passes the convergence test against the one before: the
// top node's head at most 50 cm, and in every node a water content change of
// at most THETOL and a head change of at most 1 % (0.1 cm below 10 cm).
bool passes(const Arr<double, MACP>& hOld, const Arr<double, MACP>& thOld,
            const Arr<double, MACP>& h, const Arr<double, MACP>& th, int n, double thetol) {
  if (h[1] > 50) return false;
  for (int i = 1; i <= n; ++i) {
    double scale = std::max(10.0, std::fabs(h[i]));
    if (std::fabs(th[i] - thOld[i]) > thetol || std::fabs(h[i] - hOld[i]) / scale > 0.01) return false;
  }
  return true;
}

double maxAbs(const Arr<double, MACP + 1>& v, int n) {
  double m = 0;
  for (int i = 1; i <= n; ++i) m = std::max(m, std::fabs(v[i]));
  return m;
}

}  // namespace

TEST(Headcalc, HydrostaticColumnStaysPut) {
  // A water table at 50 cm in a column of 1 m, fixed at the bottom node,
  // with no flux at the surface.
  Column c(50, 1);
  c.hydrostatic(-50);
  Arr<double, MACP> h0 = c.nodes.H;
  c.runTo(2.0, 0.1);
  double drift = 0;
  for (int i = 1; i <= 50; ++i) drift = std::max(drift, std::fabs(c.nodes.H[i] - h0[i]));
  EXPECT_LT(drift, 1e-8);
  EXPECT_EQ(c.nodes.H[50], h0[50]);
  EXPECT_LT(maxAbs(c.nodes.Q, 51), 1e-10);
  EXPECT_LT(std::fabs(c.balanceError()), 1e-10);
  EXPECT_LT(std::fabs(c.soil.bal.QCORR), 1e-9);
  EXPECT_EQ(c.clock.NUMBIT, 1);
  EXPECT_NEAR(c.nodes.GWL, -50, 1e-9);
}

TEST(Headcalc, UnitGradientDrainage) {
  // Rain of 0.5 cm/d over free drainage ends in a uniform head at which the
  // conductivity is 0.5 cm/d.
  Column c(50, 7);
  c.uniform(-100);
  c.rain(0.5);
  c.runTo(150.0, 0.2);
  for (int i = 1; i <= 50; ++i) EXPECT_NEAR(c.nodes.H[i], -60.727858, 0.02) << i;
  EXPECT_NEAR(c.nodes.Q[51], -0.5, 1e-4);
}

TEST(Headcalc, SteadyInfiltrationAboveAWaterTable) {
  // 0.5 cm/d into a column whose bottom node holds the water table (h = 0):
  // heights of two heads above the table from the integral of dz/dh.
  Column c(60, 5);
  c.hydrostatic(-119);  // the centre of node 60
  ASSERT_EQ(c.nodes.H[60], 0);
  c.rain(0.5);
  c.runTo(100.0, 0.2);
  EXPECT_EQ(c.nodes.H[60], 0);
  EXPECT_NEAR(c.heightOf(-20), 21.8068, 0.2);
  EXPECT_NEAR(c.heightOf(-50), 71.7299, 0.2);
  EXPECT_NEAR(c.nodes.Q[61], -0.5, 1e-3);
}

TEST(Headcalc, SteadyInfiltrationIntoATableSoil) {
  // The reference soil as a table, one row per 0.01 of water content: the
  // solver must take the table's functions, water content linear in head
  // between rows and conductivity linear in water content. The heights above
  // the table of two heads follow from the integral of dz/dh = 1/(1 - q/K(h))
  // over those functions.
  const soiltest::TableSoil table;
  auto height = [&](double hx) {  // trapezoids of 0.001 cm
    double z = 0, dh = 0.001;
    for (double a = hx; a < -dh / 2; a += dh) z += 0.5 * dh * (1 / (1 - 0.5 / table.K(a)) + 1 / (1 - 0.5 / table.K(a + dh)));
    return z;
  };

  Column c(60, 5);
  c.hyd = HYDPAR{};
  soiltest::readLayer(c.hyd, 1, table.text());
  ASSERT_EQ(c.hyd.SWPHYS[1], 0);
  c.hydrostatic(-119);  // the centre of node 60
  ASSERT_EQ(c.nodes.H[60], 0);
  c.rain(0.5);
  c.runTo(100.0, 0.2);
  EXPECT_EQ(c.nodes.H[60], 0);
  // Closer than the closed form's heights (21.81 and 71.73 cm) are to these.
  EXPECT_NEAR(c.heightOf(-20), height(-20), 0.05);
  EXPECT_NEAR(c.heightOf(-50), height(-50), 0.05);
  EXPECT_NEAR(c.nodes.Q[61], -0.5, 1e-3);
  EXPECT_LT(std::fabs(c.balanceError()), 1e-6);
}

TEST(Headcalc, MobileAndImmobileWater) {
  // Rain of 2 cm/d into a dry column with a closed bottom, of which only the
  // mobile fraction F takes part in the flow: F follows the head along the
  // line of soiltest::mobileLayer, between 0.3 and 1; the rest holds
  // 0.05 cm3/cm3 of immobile water. The column holds the rain of each step,
  // mobile and immobile water together (to 1e-6 cm with a tight tolerance
  // of the iteration), and every node lies on its mobile fraction's
  // retention curve.
  Column c(20, 6);
  soiltest::mobileLayer(c.p);
  c.p.THETOL = 1e-6;
  c.uniform(-300);
  c.soil.QBOT = 0;
  c.rain(2);
  auto fraction = [](double h) {
    double x = h <= -1 ? std::log10(-h) : 0;
    return std::clamp(0.9 - 0.2 * (x - 1), 0.3, 1.0);
  };
  auto theta = [](double h, double f) {
    return h >= -0.01 ? 0.42 * f : 0.01 * f + 0.41 * f * std::pow(1 + std::pow(0.02 * -h, 1.5), -1.0 / 3);
  };
  Arr<double, MACP> f0;
  for (int k = 0; k < 8; ++k) {
    const double v0 = c.soil.bal.VOLACT;
    f0 = c.soil.FMOB;
    c.step(0.05);
    EXPECT_NEAR(c.soil.bal.VOLACT - v0, 2 * c.clock.DT, 1e-6) << k;
    EXPECT_NEAR(c.nodes.Q[1], -2, 1e-4) << k;
    EXPECT_EQ(c.nodes.POND, 0) << k;
  }
  EXPECT_LT(std::fabs(c.balanceError()), 1e-4);
  // The wetted nodes release immobile water to the mobile part; the step's
  // release is what the change of F leaves.
  ASSERT_GT(c.soil.FMOB[1] - fraction(-300), 0.05);
  for (int i = 1; i <= 20; ++i) {
    const double h = c.nodes.H[i];
    EXPECT_DOUBLE_EQ(c.soil.FMOB[i], fraction(h)) << i;
    EXPECT_NEAR(c.nodes.THETA[i], theta(h, fraction(h)), 1e-15) << i;
    EXPECT_NEAR(c.soil.DTHIM[i], (f0[i] - c.soil.FMOB[i]) * 0.05, 1e-15) << i;
  }
}

TEST(Headcalc, IteratesUntilHeadsAndWaterContentsSettle) {
  // A wet column draining under rain, heads near saturation: every further
  // iteration follows an iterate that failed the test, and the accepted one
  // passes it.
  Column c(30, 7);
  c.uniform(-8);
  c.rain(3);
  int pairs = 0, accepted = 0;
  for (int k = 0; k < 20; ++k) {
    topLog = TopLog{};
    c.step(0.05, loggingTop);
    // Record 0 is the step's own call; a restart's call (the first at a new
    // step) follows no test, so it starts no pair.
    const std::vector<double>& dt = topLog.dt;
    for (std::size_t j = 2; j < dt.size(); ++j) {
      if (dt[j] != dt[j - 1] || dt[j - 1] != dt[j - 2]) continue;
      ++pairs;
      EXPECT_FALSE(passes(topLog.h[j - 1], topLog.theta[j - 1], topLog.h[j], topLog.theta[j], 30,
                          c.p.THETOL));
    }
    std::size_t last = dt.size() - 1;
    if (c.clock.NUMBIT < 6 && last >= 1 && dt[last] == dt[last - 1]) {
      ++accepted;
      EXPECT_TRUE(passes(topLog.h[last], topLog.theta[last], c.nodes.H, c.nodes.THETA, 30,
                         c.p.THETOL));
    }
  }
  EXPECT_GE(pairs, 20);
  EXPECT_GE(accepted, 10);
}

TEST(Headcalc, DeepPondingDividesTheStepDownToThreeTimesDtmin) {
  // Under a ponding head of 200 cm the top node's head stays above 50 cm, so
  // no convergence test passes: six tests per attempt, then a third of the
  // step, until the step is at most 3 DTMIN, whose last iterate is taken.
  struct Case {
    double dt, dtAfter;
    int topCalls;
  };
  const double dtmin = 0.001;
  for (const Case& k : {Case{0.1, 0.1 / 81, 5 * 5 + 4}, Case{3 * dtmin, 3 * dtmin, 5},
                        Case{0.0031, 0.0031 / 3, 5 * 2 + 1}}) {
    Column c(20, 1);
    c.p.DTMIN = dtmin;
    c.hydrostatic(0);
    c.soil.FLTOPHEAD = 1;
    c.soil.HSURF = 200;
    c.soil.KMEAN[1] = 20;
    c.clock.DT = k.dt;
    c.clock.FLLASTSTEP = c.clock.FLRAINSTEP = 1;
    topLog = TopLog{};
    HEADCALC(c.p, c.hyd, c.met, c.nodes, c.clock, c.soil, loggingTop);
    ASSERT_EQ(c.soil.HCERR, 0);
    EXPECT_DOUBLE_EQ(c.clock.DT, k.dtAfter) << k.dt;
    EXPECT_EQ(c.clock.NUMBIT, 6);
    EXPECT_EQ(topLog.calls, k.topCalls) << k.dt;
    EXPECT_GT(c.nodes.H[1], 50);
    bool divided = k.dtAfter < k.dt;
    EXPECT_EQ(c.clock.FLLASTSTEP, divided ? 0 : 1);
    EXPECT_EQ(c.clock.FLRAINSTEP, divided ? 0 : 1);
    // The top boundary sees each shorter step when the solver restarts.
    double dt = k.dt;
    for (int call = 6; call <= k.topCalls; call += 6) {
      dt /= 3;
      EXPECT_DOUBLE_EQ(topLog.dt[call - 1], dt);
    }
    // The head top's flux follows from the accepted heads.
    EXPECT_DOUBLE_EQ(c.clock.QTOP, -20 * ((200 - c.nodes.H[1]) / 1.0 + 1));
    EXPECT_EQ(c.soil.bal.QTOPH, c.clock.QTOP);
  }
}

TEST(Headcalc, WithoutConvergenceTestTwoSolves) {
  // Heavy rain on dry soil needs more than two solves; SWNUMS = 1 takes the
  // second one, with conductivities frozen since the start of the step.
  auto wet = [](Column& c, int swnums) {
    c.p.SWNUMS = swnums;
    c.uniform(-500);
    c.rain(5);
    c.clock.DT = 0.2;
    columntest::rainTop(c.p, c.hyd, c.met, c.nodes, c.clock, c.soil);
  };
  Column iterated(30, 7);
  wet(iterated, 2);
  const Arr<double, MACP + 1> k0 = iterated.soil.KMEAN;
  topLog = TopLog{};
  HEADCALC(iterated.p, iterated.hyd, iterated.met, iterated.nodes, iterated.clock, iterated.soil,
           loggingTop);
  ASSERT_GE(topLog.calls, 1);
  const TopLog secondSolve = topLog;
  for (int i = 2; i <= 31; ++i) EXPECT_EQ(secondSolve.firstK[i], k0[i]) << i;

  Column once(30, 7);
  wet(once, 1);
  topLog = TopLog{};
  HEADCALC(once.p, once.hyd, once.met, once.nodes, once.clock, once.soil, loggingTop);
  EXPECT_EQ(topLog.calls, 0);
  EXPECT_EQ(once.clock.NUMBIT, 1);
  EXPECT_EQ(once.clock.DT, 0.2);
  for (int i = 1; i <= 30; ++i) EXPECT_EQ(once.nodes.H[i], secondSolve.firstH[i]) << i;
  // On acceptance the conductivities of the new water contents (taken from
  // the logarithms of their heads, so equal to round-off), and their
  // arithmetic means between the nodes.
  for (int i = 2; i <= 30; ++i) {
    double ki = HCONODE(i, once.nodes.THETA[i], once.nodes, once.hyd, 0, once.soil.FMOB);
    EXPECT_NEAR(once.soil.KNODE[i], ki, 1e-13 * ki);
    EXPECT_EQ(once.soil.KMEAN[i], (once.soil.KNODE[i - 1] + once.soil.KNODE[i]) / 2);
  }
  EXPECT_EQ(once.soil.KMEAN[31], once.soil.KNODE[30]);
}

TEST(Headcalc, PondedInfiltrationUnderHeadControl) {
  // 1 cm of ponding over a dry column with a closed bottom: the surface flux
  // the solver derives from its heads agrees with the storage change that the
  // fluxes derive from the water contents.
  Column c(30, 6);
  c.uniform(-100);
  c.soil.QBOT = 0;
  c.soil.FLTOPHEAD = 1;
  c.soil.HSURF = 1;
  c.soil.KMEAN[1] = 20;
  double v0 = c.soil.bal.VOLACT;
  c.runTo(0.2, 0.005, columntest::keptTop);
  const BALTOT& b = c.soil.bal;
  EXPECT_LT(b.CQTOP, -1.0);
  EXPECT_NEAR(b.CQTOPH, b.CQTOP, 1e-3 * std::fabs(b.CQTOP));
  EXPECT_NEAR(b.VOLACT - v0, -b.CQTOP, 1e-9);
}

TEST(Headcalc, FreeOutflowAtTheBottom) {
  // A wet lysimeter: once the bottom node's head is above -DISNOD(n+1) +
  // 0.001 cm its head is set to give zero pressure at the bottom (the later
  // iterations of the step keep it within that margin), and water flows out.
  Column wet(20, 8);
  wet.uniform(-0.5);
  wet.step(0.01, columntest::keptTop);
  EXPECT_NEAR(wet.nodes.H[20], -1.0, 0.001);
  EXPECT_LT(wet.nodes.Q[21], -1.0);

  // A dry one keeps its flux row with QBOT = 0: nothing leaves.
  Column dry(20, 8);
  dry.uniform(-50);
  dry.soil.QBOT = 0;
  dry.step(0.01, columntest::keptTop);
  EXPECT_LT(dry.nodes.H[20], -1.0);
  EXPECT_LT(std::fabs(dry.nodes.Q[21]), 1e-6);
}

TEST(Headcalc, ALoneNode) {
  // One compartment is both the top and the bottom row: 1 cm/d of rain over
  // a closed bottom raises its storage by 0.1 cm in 0.1 d.
  Column c(1, 6);
  c.uniform(-100);
  c.soil.QBOT = 0;
  c.rain(1);
  double v0 = c.soil.bal.VOLACT;
  c.step(0.1);
  EXPECT_NEAR(c.soil.bal.VOLACT - v0, 0.1, 1e-4);
  EXPECT_NEAR(c.nodes.Q[1], -1.0, 1e-3);
  EXPECT_EQ(c.nodes.Q[2], 0);
}

namespace {
// Keeps the rain flux; its first call between two solves halves the step.
int shortenedCalls = 0;
void shorteningTop(const PROFIL& p, const HYDPAR& hyd, const METDAY& met, const NODES& nodes,
                   CLOCK& clock, SoilState& soil) {
  if (++shortenedCalls == 1) clock.DT /= 2;
  columntest::rainTop(p, hyd, met, nodes, clock, soil);
}
}  // namespace

TEST(Headcalc, ATopBoundaryThatShortensTheStepHasItSolvedAnew) {
  // Rain on a dry column over a closed bottom needs several solves;
  // between the first two the top boundary halves the step. The solver then
  // goes on as if the step had been that short from its start: the same
  // heads and step as a solve that starts with half the step, and a column
  // that holds exactly the rain of the step.
  auto wet = [](Column& c, double dt) {
    c.uniform(-100);
    c.soil.QBOT = 0;
    c.rain(1);
    c.clock.DT = dt;
    columntest::rainTop(c.p, c.hyd, c.met, c.nodes, c.clock, c.soil);
  };
  Column c(30, 6);
  wet(c, 0.2);
  const double v0 = c.soil.bal.VOLACT;
  shortenedCalls = 0;
  HEADCALC(c.p, c.hyd, c.met, c.nodes, c.clock, c.soil, shorteningTop);
  ASSERT_EQ(c.soil.HCERR, 0);
  ASSERT_GE(shortenedCalls, 2);

  Column direct(30, 6);
  wet(direct, 0.1);
  HEADCALC(direct.p, direct.hyd, direct.met, direct.nodes, direct.clock, direct.soil, columntest::rainTop);
  EXPECT_EQ(c.clock.DT, direct.clock.DT);
  for (int i = 1; i <= 30; ++i) EXPECT_EQ(c.nodes.H[i], direct.nodes.H[i]) << i;
  WATCON(c.p, c.nodes, c.met.RAIFLX, c.met.NIRD, c.clock.DT, c.soil);
  EXPECT_NEAR(c.soil.bal.VOLACT - v0, 1 * c.clock.DT, 1e-4 * c.clock.DT);
}
