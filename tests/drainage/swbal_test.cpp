// The surface water balance: level and storage tables, a given level, and
// a simulated level under fixed and automatic weirs.
#include <gtest/gtest.h>

#include <cmath>

#include "drainage/swbal.h"
#include "drainage/swtable.h"
#include "drainage_run.h"

using namespace vado;
using drainagetest::expectStop;
using drainagetest::fixture;
using drainagetest::System;

namespace {

// Storage of the ditch of DITCH.DRE (bottom -150 cm, width 100 cm, side
// slope 0.66, 100 m apart) at a level below the surface.
double ditch(double level) {
  const double d = level + 150.0;
  return d * (100.0 + d / 0.66) / 10000.0;
}

// A column of twenty compartments of 10 cm with uniform water content and head.
struct Soil {
  PROFIL p;
  NODES n;
  Soil(double gwl, double theta, double h) {
    p.NUMNOD = 20;
    for (int i = 1; i <= 20; ++i) {
      p.DZ[i] = 10.0;
      n.THETAS[i] = 0.40;
      n.THETA[i] = theta;
      n.H[i] = h;
    }
    n.GWL = gwl;
  }
};

// A managed system in one step from T over DT with inflow QDRD and runoff.
struct Step {
  System sys;
  BALTOT bal;
  Soil soil{-90.0, 0.35, -150.0};
  explicit Step(const char* file) : sys(fixture(file)) {}
  void run(double T, double DT, double qdrd, double runoff = 0.0, double qrapid = 0.0) {
    sys.dra.QDRD = qdrd;
    WLEVBAL(sys.dre, soil.p, soil.n, T, DT, runoff, qrapid, sys.WLS, sys.dra, bal);
  }
  // The system at level `level` with its storage.
  void at(double level) {
    sys.WLS = level;
    sys.dra.WST = WSTLEV(level, sys.dre.STTAB);
  }
};

}  // namespace

TEST(SurfaceWaterTables, StorageAndLevelAreInverseAndBounded) {
  System s(fixture("DITCH.DRE"));
  const Arr<double, 44>& st = s.dre.STTAB;
  // On a table level the storage is exact; between levels it is linear.
  EXPECT_NEAR(WSTLEV(-112.5, st), ditch(-112.5), 1e-15);
  EXPECT_NEAR(WSTLEV(-110.0, st), ditch(-112.5) + (ditch(-105) - ditch(-112.5)) / 3.0, 1e-15);
  for (double level : {-150.0, -149.0, -100.0, -3.0, 0.0, 40.0, 100.0}) {
    EXPECT_NEAR(WLEVST(WSTLEV(level, st), st), level, 1e-10) << level;
  }
  expectStop([&] { WSTLEV(-150.01, st); }, "WSTLEV : surface water level below bottom of table");
  expectStop([&] { WSTLEV(100.01, st); }, "WSTLEV : surface water level above top of table");
  expectStop([&] { WLEVST(-1e-9, st); }, "WLEVST : surface water storage below bottom of table");
  expectStop([&] { WLEVST(st[23] + 0.01, st); }, "WLEVST : surface water storage above top of table");
}

TEST(SurfaceWaterTables, DischargeTable) {
  System s(fixture("DITCHQH.DRE"));
  // Period 1: 50 cm/d at 100 cm, 2 at -110, 0 at -130 and -140.
  EXPECT_NEAR(QHTAB(-120.0, 1, s.dre), 1.0, 1e-15);
  EXPECT_NEAR(QHTAB(50.0, 1, s.dre), 2.0 + 160.0 * 48.0 / 210.0, 1e-13);
  EXPECT_EQ(QHTAB(100.0, 1, s.dre), 50.0);
  EXPECT_EQ(QHTAB(-135.0, 1, s.dre), 0.0);
  EXPECT_NEAR(QHTAB(-20.0, 2, s.dre), 80.0 * 100.0 / 220.0, 1e-13);
}

TEST(Wballev, GivenLevelIsKeptBySupplyOrOutflow) {
  System s(fixture("PRIMARY.DRE"));
  BALTOT bal;
  auto storage = [&](double level) { return WSTLEV(level, s.dre.STTAB); };
  // The table rises 2 cm from day index 1 to 11: the supply equals the
  // storage increase.
  ASSERT_EQ(s.WLS, -90.0);
  WBALLEV(s.dre, 0.0, 10.0, 0.0, 0.0, s.WLS, s.dra, bal);
  EXPECT_EQ(s.WLS, -88.0);
  EXPECT_NEAR(s.dra.WST, storage(-88.0), 1e-15);
  EXPECT_NEAR(bal.CQSUPP, storage(-88.0) - storage(-90.0), 1e-15);
  EXPECT_EQ(bal.CQOUT, 0.0);
  // Then it falls: drainage, rapid drainage and runoff of the step and the
  // storage decrease flow out.
  s.dra.QDRD = 0.3;
  WBALLEV(s.dre, 10.0, 354.0, 0.5, 0.01, s.WLS, s.dra, bal);
  EXPECT_EQ(s.WLS, -100.0);
  EXPECT_NEAR(bal.CQOUT, (0.3 + 0.01) * 354.0 + 0.5 + storage(-88.0) - storage(-100.0), 1e-12);
  EXPECT_NEAR(bal.CQDRD, 0.3 * 354.0, 1e-12);
}

TEST(Wlevbal, FixedWeirSupplyAndStorageBetweenSupplyAndCrest) {
  // Period 2 (from day index 91): crest -120 cm, supply of 0.2 cm/d below -130 cm.
  Step s("DITCH.DRE");
  const double T = 100.0;
  // Between the supply level and the crest the level follows the storage.
  s.at(-125.0);
  s.run(T, 0.5, 0.01);
  EXPECT_EQ(s.sys.dra.WLST, -120.0);
  EXPECT_EQ(s.sys.dra.IMPER, 2);
  EXPECT_EQ(s.sys.dra.NUMADJ, 1);
  const double s0 = WSTLEV(-125.0, s.sys.dre.STTAB) + 0.005;
  EXPECT_NEAR(s.sys.dra.WST, s0, 1e-15);
  EXPECT_NEAR(s.sys.WLS, WLEVST(s0, s.sys.dre.STTAB), 1e-12);
  EXPECT_EQ(s.bal.CQSUPP, 0.0);
  EXPECT_EQ(s.bal.CQOUT, 0.0);
  // Far below the supply level the full capacity is supplied.
  s.at(-145.0);
  s.run(T, 0.5, 0.0);
  EXPECT_NEAR(s.bal.CQSUPP, 0.1, 1e-15);
  EXPECT_NEAR(s.sys.dra.WST, WSTLEV(-145.0, s.sys.dre.STTAB) + 0.1, 1e-15);
  EXPECT_EQ(s.sys.dra.NUMADJ, 1);  // the crest did not change
  // Just below it, only what lifts the level to the supply level.
  s.at(-130.5);
  const double before = s.sys.dra.WST;
  s.run(T, 0.5, 0.0, 0.001);
  EXPECT_EQ(s.sys.WLS, -130.0);
  EXPECT_NEAR(s.bal.CQSUPP - 0.1, WSTLEV(-130.0, s.sys.dre.STTAB) - before - 0.001, 1e-15);
}

TEST(Wlevbal, FixedWeirBalancesDischargeAndStorageWithinAMillimetre) {
  Step s("DITCH.DRE");
  s.at(-119.0);
  const double wst = s.sys.dra.WST;
  const double qin = 2.0, dt = 0.5, runoff = 0.3;
  s.run(100.0, dt, qin, runoff);
  const DRESET& d = s.sys.dre;
  // The storage balance of the step with the weir's discharge at the level h.
  auto residual = [&](double h) {
    const double q = d.ALPHAW[2] * std::pow(h + 120.0, 1.5);
    return wst + (qin - q) * dt + runoff - WSTLEV(h, d.STTAB);
  };
  EXPECT_GT(residual(s.sys.WLS - 0.001), 0.0);
  EXPECT_LT(residual(s.sys.WLS + 0.001), 0.0);
  // What did not stay flowed out.
  EXPECT_NEAR(s.sys.dra.WST - wst, qin * dt + runoff - s.bal.CQOUT, 1e-12);
  EXPECT_NEAR(s.bal.CQOUT, d.ALPHAW[2] * std::pow(s.sys.WLS + 120.0, 1.5) * dt, 1e-12);
}

TEST(Wlevbal, FixedWeirOfADischargeTable) {
  Step s("DITCHQH.DRE");
  s.at(-125.0);
  const double wst = s.sys.dra.WST;
  s.run(10.0, 0.2, 3.0);
  EXPECT_EQ(s.sys.dra.WLST, -130.0);
  auto residual = [&](double h) { return wst + (3.0 - QHTAB(h, 1, s.sys.dre)) * 0.2 - WSTLEV(h, s.sys.dre.STTAB); };
  EXPECT_GT(residual(s.sys.WLS - 0.001), 0.0);
  EXPECT_LT(residual(s.sys.WLS + 0.001), 0.0);
  // Supply up to the capacity of 0.5 cm/d when the level dips 5 cm below the crest.
  s.at(-148.0);
  s.run(10.0, 0.2, 0.0);
  EXPECT_NEAR(s.bal.CQSUPP, 0.1, 1e-15);
}

TEST(Wlevbal, AutomaticWeirFollowsThePhasesOfTheSoil) {
  struct Case {
    const char* name;
    double gwl, theta, h;
    double wlst;  // target after the first balance
  };
  // Phase 2 (-105 cm) needs groundwater at most -80 cm, at least 5 cm of air
  // in the profile (20 compartments of 10 cm, saturated at 0.40) and a head
  // of at most -100 cm at 50 cm depth; otherwise phase 1 (-120 cm), to
  // which the target drops by at most 10 cm/d times the step of 0.1 d.
  const Case cases[] = {
      {"all criteria met", -90.0, 0.35, -150.0, -105.0},
      {"groundwater too high", -70.0, 0.35, -150.0, -111.0},
      {"too little air", -90.0, 0.38, -150.0, -111.0},
      {"too wet at the steering depth", -90.0, 0.35, -50.0, -111.0},
  };
  for (const Case& c : cases) {
    Step s("DITCH.DRE");
    s.soil = Soil(c.gwl, c.theta, c.h);
    s.at(-112.0);
    s.run(0.0, 0.1, 0.0);
    EXPECT_DOUBLE_EQ(s.sys.dra.WLST, c.wlst) << c.name;
    EXPECT_EQ(s.sys.dra.NUMADJ, 1) << c.name;
    EXPECT_NEAR(s.sys.dra.VTAIR, (0.40 - c.theta) * 200.0, 1e-12) << c.name;
    EXPECT_EQ(s.sys.dra.HWLMAN, c.h) << c.name;
  }
}

TEST(Wlevbal, AutomaticWeirAdjustsOnlyAtTheStartOfItsIntervals) {
  Step s("DITCH.DRE");
  s.soil = Soil(-70.0, 0.35, -150.0);  // phase 1: the target drops toward -120
  s.at(-112.0);
  s.run(0.0, 0.1, 0.0);
  EXPECT_DOUBLE_EQ(s.sys.dra.WLST, -111.0);
  // Not again before day index 7 (T + 1 = 7), whatever the soil does.
  s.soil = Soil(-90.0, 0.35, -150.0);
  for (double T : {0.1, 3.0, 5.99}) {
    s.run(T, 0.1, 0.0);
    EXPECT_DOUBLE_EQ(s.sys.dra.WLST, -111.0) << T;
  }
  EXPECT_EQ(s.sys.dra.NUMADJ, 1);
  s.run(6.0, 0.1, 0.0);
  EXPECT_EQ(s.sys.dra.WLST, -105.0);
  EXPECT_EQ(s.sys.dra.NUMADJ, 2);
  // A recomputation that finds the same target is no adjustment.
  s.run(13.0, 0.1, 0.0);
  EXPECT_EQ(s.sys.dra.WLST, -105.0);
  EXPECT_EQ(s.sys.dra.NUMADJ, 2);
}

TEST(Wlevbal, AutomaticWeirHoldsItsTargetOrOverflows) {
  Step s("DITCH.DRE");
  // Target -105 cm; starting at the target with inflow the weir passes the
  // surplus and keeps the level.
  s.at(-105.0);
  s.run(0.0, 0.1, 1.0);
  ASSERT_EQ(s.sys.dra.WLST, -105.0);
  EXPECT_EQ(s.sys.WLS, -105.0);
  EXPECT_NEAR(s.bal.CQOUT, 0.1, 1e-15);
  EXPECT_EQ(s.sys.dra.OVERFL, 0);
  // Its capacity at the start level -105 cm (25 cm above its lowest position
  // -130 cm) is 0.0432 * 25^1.5 = 5.4 cm/d: more inflow overflows, and the
  // level settles as over a fixed weir at -130 cm.
  const double wst = s.sys.dra.WST;
  s.run(0.1, 0.1, 20.0);
  EXPECT_EQ(s.sys.dra.OVERFL, 1);
  EXPECT_GT(s.sys.WLS, -105.0);
  const DRESET& d = s.sys.dre;
  auto residual = [&](double h) {
    return wst + (20.0 - d.ALPHAW[1] * std::pow(h + 130.0, 1.5)) * 0.1 - WSTLEV(h, d.STTAB);
  };
  EXPECT_GT(residual(s.sys.WLS - 0.001), 0.0);
  EXPECT_LT(residual(s.sys.WLS + 0.001), 0.0);
  // The flag holds for the step only (the level's jumps are reported).
  std::string console;
  ASSERT_EQ(drainagetest::run([&] { s.run(0.2, 0.1, 0.0); }, console), 0);
  EXPECT_EQ(s.sys.dra.OVERFL, 0);
  EXPECT_NE(console.find(">>sw-level oscillation of"), std::string::npos) << console;
}

TEST(Wlevbal, FallingDryOverflowAndMissingPeriod) {
  Step s("DITCH.DRE");
  // A nearly empty system that loses more than it has and its supply of
  // 0.2 cm/d gives falls dry at the bottom; the deficit is booked as supply,
  // so that the storage change is what came in minus what went out.
  s.at(-149.99);
  const double before = s.sys.dra.WST;
  s.run(100.0, 0.01, -0.5);
  EXPECT_EQ(s.sys.dra.WST, 0.0);
  EXPECT_EQ(s.sys.WLS, -150.0);
  EXPECT_GT(s.bal.CQSUPP, 0.2 * 0.01);
  EXPECT_NEAR(0.0 - before, -0.5 * 0.01 + s.bal.CQSUPP - s.bal.CQOUT, 1e-15);
  // Left with less than 1e-7 cm it falls dry too; the rest flows out.
  s.at(-149.99);
  const double rest = 5.0e-8;
  s.run(100.0, 0.01, -(s.sys.dra.WST + 0.2 * 0.01 - rest) / 0.01);
  EXPECT_EQ(s.sys.dra.WST, 0.0);
  EXPECT_NEAR(s.bal.CQOUT, rest, 1e-15);
  s.at(-149.99);
  expectStop([&] { s.run(100.0, 1.0, -0.5); }, "WLEVBAL: error algorithm for sw falling dry");
  // Inflow above the capacity at 100 cm: 0.0432 * 220^1.5 = 141 cm/d.
  s.at(-110.0);
  std::string console;
  EXPECT_EQ(drainagetest::run([&] { s.run(100.0, 0.1, 130.0, 2.0); }, console), EXIT_STOPPED);
  EXPECT_NE(console.find("LEVBAL: surface water system has overflowed !\n"), std::string::npos) << console;
  EXPECT_EQ(console.find(' '), 0u);  // the four values on a list-directed line first
  expectStop([&] { s.run(365.0, 0.1, 0.0); }, "WLEVBAL: error sw-management periods");
}

TEST(Wlevbal, OscillatingLevelIsReported) {
  Step s("DITCH.DRE");
  s.sys.dra.FLSWBAL = 1;
  s.sys.dra.WLST = -105.0;
  s.at(-112.0);
  const double wls[] = {-130.0, -100.0, -110.0, -100.0};
  for (int k = 0; k < 4; ++k) s.sys.dra.WLSOSC[k + 1] = wls[k];
  std::string console;
  ASSERT_EQ(drainagetest::run([&] { s.run(1.0, 0.1, 0.0); }, console), 0);
  // -100, -110, -100, -112: a swing of 10 cm, above the criterion of 2.5 cm.
  EXPECT_EQ(console, "\n >>sw-level oscillation of 10.0 cm; advise reduction of dtmax\n");
  EXPECT_EQ(s.sys.dra.WLSOSC[4], s.sys.WLS);
  // A steady fall is no oscillation.
  for (int k = 0; k < 4; ++k) s.sys.dra.WLSOSC[k + 1] = -100.0 - k;
  ASSERT_EQ(drainagetest::run([&] { s.run(1.0, 0.1, 0.0); }, console), 0);
  EXPECT_EQ(console, "");
}

// Over a managed run of 200 days in steps of 0.05 d, with drainage into the
// system, infiltration from it (no more than the storage and the supply
// capacity give, as the drainage fluxes limit it), runoff and rapid
// drainage, the storage change equals what came in minus what went out, for
// the automatic and fixed weirs of DITCH.DRE and the discharge tables of
// DITCHQH.DRE.
TEST(Wlevbal, BalanceClosesOverAManagedRun) {
  for (const char* file : {"DITCH.DRE", "DITCHQH.DRE"}) {
    Step s(file);
    const double wstini = s.sys.dra.WST;
    double in = 0.0, drained = 0.0;
    const double dt = 0.05;
    int supplied = 0, overflowed = 0;
    for (int k = 0; k < 4000; ++k) {
      const double T = k * dt;
      double qdrd = 0.4 * std::sin(T / 9.0) + 0.1 * std::cos(T / 2.0);
      int p = 1;
      while (s.sys.dre.IMPEND[p] < static_cast<int>(T + 1.0)) ++p;
      const double wscap = s.sys.dre.WSCAP[p];
      if (s.sys.dra.WST + (qdrd + wscap) * dt < 0.0) qdrd = -(wscap * dt + s.sys.dra.WST) / dt;
      const double runoff = T > 20 && T < 22 ? 0.05 : 0.0;
      const double qrapid = T > 50 && T < 51 ? 0.3 : 0.0;
      s.soil.n.GWL = -100.0 + 30.0 * std::sin(T / 20.0);
      const double supp = s.bal.CQSUPP, out = s.bal.CQOUT;
      std::string console;
      ASSERT_EQ(drainagetest::run([&] { s.run(T, dt, qdrd, runoff, qrapid); }, console), 0) << console;
      in += qdrd * dt + runoff + qrapid * dt;
      drained += qdrd * dt;
      supplied += s.bal.CQSUPP > supp;
      overflowed += s.bal.CQOUT > out;
      ASSERT_GE(s.sys.WLS, s.sys.dre.ZBOTDR[1]) << file << " " << T;
    }
    EXPECT_NEAR(s.sys.dra.WST - wstini, in + s.bal.CQSUPP - s.bal.CQOUT, 1e-9) << file;
    EXPECT_NEAR(s.bal.CQDRD, drained, 1e-12) << file;
    EXPECT_GT(supplied, 0) << file;
    EXPECT_GT(overflowed, 0) << file;
  }
}
