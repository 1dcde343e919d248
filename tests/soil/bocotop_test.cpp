#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "soil/bocotop.h"
#include "soil/initsol.h"
#include "soil/nodefun.h"
#include "soiltest.h"

using namespace vado;
using namespace soiltest;

namespace {

constexpr double HDRY = -275000;

// Retention curve of the reference soil, written out.
double theta(double h) { return h >= -0.01 ? 0.42 : 0.01 + 0.41 * std::pow(1 + std::pow(0.02 * -h, 1.5), -1.0 / 3); }

// A column of 2 cm compartments of the reference soil, its state built by the
// initial soil state, the top boundary called once.
class Top : public testing::Test {
 protected:
  void column(int numnod, const std::function<double(int)>& h) {
    readLayer(hyd, 1, closedForm());
    p.NUMNOD = numnod;
    p.NUMLAY = 1;
    p.BOTCOM[1] = numnod;
    for (int i = 1; i <= numnod; ++i) p.DZ[i] = 2.0;
    p.DTMIN = 1.0e-4;
    p.SWINCO = 1;
    for (int i = 1; i <= numnod; ++i) p.HI[i] = h(i);
    soil.bbc.SWBOTB = 6;
    INITSOL(p, hyd, 0, 0.0, 0.1, 0, nodes, soil);
    clock.DT = 0.1;
    clock.FLLASTSTEP = clock.FLRAINSTEP = 1;
  }
  void uniform(double h) {
    column(10, [h](int) { return h; });
  }
  void rain(double q) { met.RAIFLX = q; }
  void top() { BOCOTOP(p, hyd, met, nodes, clock, soil); }

  // Conductivities of the surface: towards a dry surface, and from ponding.
  double kdry() const { return (HCONODE(1, THENODE(1, HDRY, nodes, hyd), nodes, hyd, 0, soil.FMOB) + soil.KNODE[1]) / 2; }
  double ksatMean() const { return (20.0 + soil.KNODE[1]) / 2; }
  double evamax() const { return (nodes.H[1] - HDRY) * kdry() / nodes.DISNOD[1] - kdry(); }
  double infmax() const {
    return std::max((nodes.POND - nodes.H[1]) * ksatMean() / nodes.DISNOD[1] + ksatMean(), 20.0);
  }

  PROFIL p;
  HYDPAR hyd;
  METDAY met;
  CLOCK clock;
  NODES nodes;
  SoilState soil;
};

}  // namespace

TEST_F(Top, PotentialSurfaceFlux) {
  // Evaporation minus the rain and irrigation that miss the cracks, plus the
  // correction; ponded water that stays out of the cracks enters within the step.
  struct Case {
    double pond, pondcr, qtop;
  };
  for (Case c : {Case{0, 0, 0.3 - 0.9 * 0.7 + 0.01}, Case{1.0e-6, 0, 0.3 - 0.9 * 0.7 + 0.01},
                 Case{0.5, 0.1, 0.3 - 0.9 * 0.7 + 0.01 - 4.0}}) {
    uniform(-100);
    soil.EVAP = 0.3;
    rain(0.5);
    met.NIRD = 0.2;
    soil.CRAREA = 0.1;
    soil.bal.QCORR = 0.01;
    nodes.POND = c.pond;
    soil.PONDCR = c.pondcr;
    top();
    EXPECT_NEAR(clock.QTOP, c.qtop, 1e-12) << c.pond;
    EXPECT_EQ(clock.DT, 0.1);
  }
}

TEST_F(Top, HeavyRainOnADryingSurfaceCutsTheStep) {
  // After evaporation (QTOP above 0.001 cm/d) more than 1 cm/d of rain on a
  // surface without ponding restarts with the smallest step.
  struct Case {
    double qold, pond, rain, dt;
    bool cut;
    double qtop;
  };
  for (Case c : {Case{0.5, 0, 2, 0.1, true, -2}, Case{0.5, 5.0e-8, 2, 0.1, true, -2 - 5.0e-8 / 1.0e-4},
                 Case{0.001, 0, 2, 0.1, false, -2}, Case{0.5, 1.0e-7, 2, 0.1, false, -2},
                 Case{0.5, 0, 1, 0.1, false, -1}, Case{0.5, 0, 2, 1.0e-4 + 1.0e-9, false, -2}}) {
    uniform(-100);
    clock.DT = c.dt;
    clock.QTOP = c.qold;
    nodes.POND = c.pond;
    rain(c.rain);
    top();
    EXPECT_EQ(clock.DT, c.cut ? 1.0e-4 : c.dt) << c.qold << " " << c.pond << " " << c.rain << " " << c.dt;
    EXPECT_EQ(clock.FLLASTSTEP + clock.FLRAINSTEP, c.cut ? 0 : 2);
    EXPECT_NEAR(clock.QTOP, c.qtop, 1e-12);
  }
}

TEST_F(Top, EvaporationBeyondWhatTheSoilDelivers) {
  uniform(-1000);
  // The largest upward flux towards a surface at -275000 cm, with the mean
  // conductivity of the dry surface and node 1.
  const double limit = evamax();
  ASSERT_GT(limit, 0.1);
  for (double f : {1.001, 0.999}) {
    soil.EVAP = f * limit;
    top();
    EXPECT_EQ(soil.FLTOPHEAD, f > 1 ? 1 : 0) << f;
    EXPECT_EQ(soil.FLEVLIM, f > 1 ? 1 : 0) << f;
    EXPECT_DOUBLE_EQ(clock.QTOP, f * limit);
    if (f > 1) {
      EXPECT_EQ(soil.HSURF, HDRY);
      EXPECT_DOUBLE_EQ(soil.KMEAN[1], kdry());
    } else {
      EXPECT_DOUBLE_EQ(soil.KMEAN[1], ksatMean());
    }
  }
}

TEST_F(Top, StepsNearTheSoilsLimitTakeAQuarterOfTheTopWater) {
  // Upward demand above half of what the soil delivers: the step takes at
  // most a quarter of the water node 1 holds above its dry-surface content;
  // a smaller demand keeps its step.
  uniform(-1000);
  const double limit = evamax();
  const double water = 2.0 * (theta(-1000) - theta(HDRY));
  for (double f : {0.4, 0.6, 1.5}) {
    clock.DT = 0.5;
    clock.FLLASTSTEP = clock.FLRAINSTEP = 1;
    soil.EVAP = f * limit;
    top();
    const double expected = f > 0.5 ? std::min(0.5, 0.25 * water / (f * limit)) : 0.5;
    EXPECT_NEAR(clock.DT, expected, 1e-9 * expected) << f;
    EXPECT_EQ(clock.FLLASTSTEP + clock.FLRAINSTEP, clock.DT < 0.5 ? 0 : 2) << f;
    EXPECT_EQ(soil.FLEVLIM, f > 1 ? 1 : 0) << f;
  }
  ASSERT_LT(0.25 * water / (0.6 * limit), 0.5);
}

TEST_F(Top, DrySurfaceFollowsTheCoefficientsOfNodeOne) {
  // A soil so flat (n 1.1) that even a dry surface keeps a relative
  // saturation of 0.4, with a conductivity that depends on its coefficients.
  auto flatSoil = [&](double ks) {
    readLayer(hyd, 1, closedForm(0.01, 0.42, ks, 0.02, 0.5, 1.1));
    INITSOL(p, hyd, 0, 0.0, 0.1, 0, nodes, soil);
  };
  uniform(-1000);
  flatSoil(20.0);
  soil.EVAP = 100.0;  // far beyond what the soil delivers: KMEAN(1) is that of the dry surface
  top();
  double k = soil.KMEAN[1];
  EXPECT_DOUBLE_EQ(k, kdry());
  // The functions read again for the next run, with another Ks; node 1 has
  // the same coefficients as before.
  flatSoil(5.0);
  top();
  EXPECT_DOUBLE_EQ(soil.KMEAN[1], kdry());
  EXPECT_NE(soil.KMEAN[1], k);
  // Node 1 turned to another branch, as hysteresis turns it.
  k = soil.KMEAN[1];
  nodes.ALFAMG[1] = 0.04;
  nodes.THETAR[1] = 0.05;
  top();
  EXPECT_DOUBLE_EQ(soil.KMEAN[1], kdry());
  EXPECT_NE(soil.KMEAN[1], k);
}

TEST_F(Top, SupplyBeyondTheInfiltrationCapacity) {
  // From a ponding layer of 0.5 cm (offered as 50 cm/d in a step of 0.01 d)
  // into a node at -10 cm above dry soil with room for the step's water.
  column(10, [](int i) { return i == 1 ? -10.0 : -1000.0; });
  clock.DT = 0.01;
  nodes.POND = 0.5;
  const double capacity = infmax();
  ASSERT_GT(capacity, 50.0);
  for (double f : {1.001, 0.999}) {
    rain(f * capacity - 50.0);
    top();
    EXPECT_DOUBLE_EQ(clock.QTOP, -f * capacity);
    EXPECT_EQ(soil.FLTOPHEAD, f > 1 ? 1 : 0) << f;
    if (f > 1) {
      EXPECT_EQ(soil.HSURF, 0.5);
    }
    EXPECT_DOUBLE_EQ(soil.KMEAN[1], ksatMean());
  }
  // A wet node 1 above drier soil: the capacity is never below the saturated conductivity.
  column(10, [](int i) { return i == 1 ? 5.0 : -100.0; });
  EXPECT_LT(infmax() - 20.0, 1e-12);
  for (double f : {1.001, 0.999}) {
    rain(f * 20.0);
    top();
    EXPECT_EQ(soil.FLTOPHEAD, f > 1 ? 1 : 0) << f;
  }
}

TEST_F(Top, SaturatedColumn) {
  // Heads hydrostatic below a level at the surface: every node saturated.
  auto saturated = [this] { column(10, [this](int i) { return 1.0 + 2.0 * (i - 1); }); };
  // Gaining water (or none): the surface head is the water added in the step.
  for (double q : {1.0, 0.0}) {
    saturated();
    rain(q);
    top();
    EXPECT_EQ(soil.FLSAT, 1);
    EXPECT_EQ(soil.FLTOPHEAD, 1);
    EXPECT_NEAR(soil.HSURF, 0.1 * q, 1e-15) << q;
    EXPECT_EQ(soil.KMEAN[1], 20.0);
  }
  // Losing water through the bottom: steps of 0.001 d, the surface a flux.
  struct Case {
    double dt, after;
  };
  for (Case c : {Case{0.1, 0.001}, Case{1.0e-4 + 0.001, 1.0e-4 + 0.001}}) {
    saturated();
    soil.QBOT = -1.0;
    clock.DT = c.dt;
    top();
    EXPECT_EQ(clock.DT, c.after) << c.dt;
    EXPECT_EQ(clock.FLLASTSTEP + clock.FLRAINSTEP, c.after < c.dt ? 0 : 2);
    EXPECT_EQ(soil.FLTOPHEAD, 0);
  }
  // One unsaturated node makes the column unsaturated.
  column(10, [](int i) { return i == 10 ? -0.001 : 1.0; });
  top();
  EXPECT_EQ(soil.FLSAT, 0);
}

TEST_F(Top, ColumnThatCannotTakeTheWater) {
  // A level 1.5 cm below the surface: only node 1 (at -0.5 cm) has room.
  column(10, [](int i) { return -1.5 + 1.0 + 2.0 * (i - 1); });
  const double room = 2.0 * (0.42 - theta(-0.5));
  ASSERT_NEAR(soil.VOLSAT - soil.bal.VOLACT, room, 1e-12);
  rain(1.0);
  top();
  EXPECT_EQ(soil.FLSAT, 0);
  EXPECT_EQ(soil.FLTOPHEAD, 1);
  EXPECT_NEAR(soil.HSURF, 0.1 - room, 1e-12);
  EXPECT_EQ(soil.KMEAN[1], 20.0);
  // A given groundwater level at or above the surface becomes the surface
  // head; one below it does not.
  soil.bbc.SWBOTB = 1;
  soil.GWLGIV = 3.0;
  top();
  EXPECT_EQ(soil.HSURF, 3.0);
  soil.GWLGIV = -1.5;
  top();
  EXPECT_NEAR(soil.HSURF, 0.1 - room, 1e-12);
  // Rain that fits: the surface stays a flux.
  rain(0.5 * room / 0.1);
  top();
  EXPECT_EQ(soil.FLTOPHEAD, 0);
}

TEST_F(Top, RoomAbovePerchedWater) {
  // Nodes 1-2 at -10 cm above a perched zone (3-5) over dry soil; 0.5 cm/d
  // enters the zone from above.
  column(10, [](int i) { return i <= 2 ? -10.0 : i <= 5 ? 1.0 : -100.0; });
  soil.FLPERCH = 1;
  soil.NODPERCH = 2;
  nodes.Q[3] = -0.5;
  const double room = 2 * 2.0 * (0.42 - theta(-10));
  rain(2.0);
  top();
  EXPECT_EQ(soil.FLTOPHEAD, 1);
  EXPECT_NEAR(soil.HSURF, 0.1 * (-0.5 + 2.0) - room, 1e-12);
  // The immobile water of a partly mobile node takes room too.
  soil.FMOB[1] = 0.8;
  p.THETIM[1] = 0.05;
  top();
  EXPECT_NEAR(soil.HSURF, 0.1 * 1.5 - room + 0.2 * 0.05 * 2.0, 1e-12);
  // Rain that fits above the perched zone, or a zone that is not perched: a flux.
  rain(1.5 * 0.5);
  soil.FMOB[1] = 1.0;
  top();
  EXPECT_EQ(soil.FLTOPHEAD, 0);
  rain(2.0);
  soil.FLPERCH = 0;
  top();
  EXPECT_EQ(soil.FLTOPHEAD, 0);
}
