#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runcontrol/dates.h"
#include "runcontrol/modules.h"
#include "runcontrol/precision.h"
#include "runcontrol/timer.h"
#include "runcontrol/units.h"

#include "common/tempdir.h"

using namespace vado;

namespace {

struct Date {
  int d, m, y;
};
DAYDATE dayDate(Date x) { return {DATONR(x.y, x.m, x.d), x.y}; }

// A simulation from `start` to `end` without crop calendars, whose soil takes
// every step the clock proposes: DTMAX = DTMIN = 0.5 gives two steps a day.
std::unique_ptr<VadoState> simulation(int fmay, Date start, Date end, int nrun = 1, int flcont = 0) {
  auto s = std::make_unique<VadoState>();
  RUNSET& r = s->runset;
  r.FMAY = fmay;
  r.SSDNR = dayDate(start).daynr;
  r.SSYEAR = start.y;
  r.ESDNR = dayDate(end).daynr;
  r.ESYEAR = end.y;
  r.NRUN = nrun;
  r.FLCONT = flcont;
  r.FLRDCAL = 1;
  s->profil.SWNUMS = 1;
  s->profil.DTMIN = 0.5;
  s->profil.DTMAX = 0.5;
  return s;
}

// What one pass of one run looked like.
struct Pass {
  DAYDATE first, base;
  double tStart = 0;
  int days = 0;
  std::vector<DAYDATE> outputDays;
  int stepsOfOneDay = 0;  // steps of every day, when they are all equal; else -1
};

// Drives one pass as the main program does: steps until the day ends, then
// the end of the day, until the run ends.
Pass drivePass(Timer& timer, VadoState& s, int irun, int ipass) {
  CLOCK& c = s.clock;
  c.IRUN = irun;
  c.IPASS = ipass;
  timer.TIMER(TASKINIT, s);
  Pass p;
  p.first = {c.DAYNR, c.IYEAR};
  p.base = {c.BDAYNR, c.BYEAR};
  p.tStart = c.T;
  while (c.FLRUNEND == 0) {
    int steps = 0;
    while (c.FLDAYEND == 0) {
      timer.TIMER(TASKRATE, s);
      ++steps;
      EXPECT_LT(steps, 1000) << "a day that never ends";
      if (steps >= 1000) return p;
    }
    if (p.days == 0) p.stepsOfOneDay = steps;
    if (steps != p.stepsOfOneDay) p.stepsOfOneDay = -1;
    if (c.FLOUTPUT != 0) p.outputDays.push_back({c.DAYNR, c.IYEAR});
    ++p.days;
    timer.TIMER(TASKDAY, s);
  }
  return p;
}

}  // namespace

TEST(ClockStart, BaseDateIsTheFirstOfFmayOnOrBeforeTheStart) {
  struct Case {
    int fmay;
    Date start, base;
    double t;
  } cases[] = {
      {1, {15, 3, 2001}, {1, 1, 2001}, 73},
      {4, {1, 1, 2001}, {1, 4, 2000}, 275},   // before 1 April: the year before, a leap year
      {4, {1, 4, 2001}, {1, 4, 2001}, 0},
      {4, {31, 3, 2001}, {1, 4, 2000}, 364},
      {11, {1, 12, 2000}, {1, 11, 2000}, 30},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.fmay * 10000 + k.start.m * 100 + k.start.d);
    auto s = simulation(k.fmay, k.start, {31, 12, 2003});
    s->profil.DTMIN = 0.0001;
    s->profil.DTMAX = 0.25;
    Timer timer;
    s->clock.IRUN = 1;
    s->clock.IPASS = 1;
    timer.TIMER(TASKINIT, *s);
    const CLOCK& c = s->clock;
    EXPECT_EQ((DAYDATE{c.BDAYNR, c.BYEAR}), dayDate(k.base));
    EXPECT_EQ(c.T, k.t);
    EXPECT_EQ((DAYDATE{c.DAYNR, c.IYEAR}), dayDate(k.start));
    EXPECT_EQ(c.DAYSTA, dayDate(k.start).daynr);
    EXPECT_EQ(c.TCUM, dayDate(k.start).daynr - 1);
    EXPECT_EQ(c.DT, 1.0);
    EXPECT_EQ(c.FLNEWYEAR, 1);
    s->clock.IPASS = 2;
    timer.TIMER(TASKINIT, *s);
    EXPECT_EQ(c.DT, std::sqrt(0.0001 * 0.25));
  }
}

TEST(ClockPasses, PotentialPassTakesOneWholeDayPerStepAndNeverOutputs) {
  auto s = simulation(1, {1, 1, 2001}, {10, 1, 2001});
  s->outset.PERIOD = 1;
  Timer timer;
  Pass p = drivePass(timer, *s, 1, 1);
  EXPECT_EQ(p.days, 10);
  EXPECT_EQ(p.stepsOfOneDay, 1);
  EXPECT_EQ(s->clock.T, 10.0);
  EXPECT_EQ(s->clock.TCUM, 0.0);
  EXPECT_TRUE(p.outputDays.empty());

  Pass full = drivePass(timer, *s, 1, 2);
  EXPECT_EQ(full.days, 10);
  EXPECT_EQ(full.stepsOfOneDay, 2);
  EXPECT_EQ(s->clock.T, 10.0);  // every day ends exactly at midnight
  EXPECT_EQ(s->clock.TCUM, 10.0);
  EXPECT_EQ(full.outputDays.size(), 10u);
}

TEST(ClockRuns, FourAgriculturalYearsFollowingEachOther) {
  // FMAY 4 over 2001-2003: the first run is the rest of the year that began
  // on 1 April 2000, the last one ends at the end date.
  auto s = simulation(4, {1, 1, 2001}, {31, 12, 2003}, 4, 1);
  Timer timer;
  const int days[] = {90, 365, 365, 275};
  const Date first[] = {{1, 1, 2001}, {1, 4, 2001}, {1, 4, 2002}, {1, 4, 2003}};
  const Date base[] = {{1, 4, 2000}, {1, 4, 2001}, {1, 4, 2002}, {1, 4, 2003}};
  double tcum = 0;
  for (int run = 1; run <= 4; ++run) {
    SCOPED_TRACE(run);
    for (int pass = 1; pass <= 2; ++pass) {
      Pass p = drivePass(timer, *s, run, pass);
      EXPECT_EQ(p.days, days[run - 1]);
      EXPECT_EQ(p.first, dayDate(first[run - 1]));
      EXPECT_EQ(p.base, dayDate(base[run - 1]));
      EXPECT_EQ(p.tStart, run == 1 ? 275.0 : 0.0);
      EXPECT_EQ(s->clock.DAYSTA, 1);
      EXPECT_EQ(s->clock.T, p.tStart + p.days);
    }
    tcum += days[run - 1];
    EXPECT_EQ(s->clock.TCUM, tcum);
  }
  EXPECT_EQ(s->clock.TCUM, 1095.0);
  // The last run ended at the end date: the date moved on, the year did not.
  EXPECT_EQ((DAYDATE{s->clock.DAYNR, s->clock.IYEAR}), (DAYDATE{366, 2003}));
}

TEST(ClockRuns, ExtraRunsRestartAtTheLastContinuationDate) {
  // The end date is the day before 1 FMAY: run 2 ends by the end date and
  // saves no continuation date, so run 3 repeats run 2's year.
  auto s = simulation(4, {1, 1, 2001}, {31, 3, 2002}, 3, 1);
  Timer timer;
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE(run);
    Pass potential = drivePass(timer, *s, run, 1);
    Pass full = drivePass(timer, *s, run, 2);
    EXPECT_EQ(full.days, run == 1 ? 90 : 365);
    EXPECT_EQ(full.first, run == 1 ? dayDate({1, 1, 2001}) : dayDate({1, 4, 2001}));
    EXPECT_EQ(potential.first, full.first);
  }
}

TEST(ClockRuns, RunsThatDoNotFollowEachOtherAllStartAtTheStartDate) {
  auto s = simulation(1, {1, 6, 2001}, {31, 7, 2001}, 2, 0);
  Timer timer;
  for (int run = 1; run <= 2; ++run) {
    drivePass(timer, *s, run, 1);
    Pass full = drivePass(timer, *s, run, 2);
    EXPECT_EQ(full.first, dayDate({1, 6, 2001}));
    EXPECT_EQ(full.days, 61);
    EXPECT_EQ(s->clock.TCUM, dayDate({1, 6, 2001}).daynr - 1 + 61.0);
  }
}

TEST(ClockDates, LeapYearEndsOnDay366AndTheNextYearIsAnnounced) {
  auto s = simulation(4, {30, 12, 2000}, {2, 1, 2001});
  Timer timer;
  CLOCK& c = s->clock;
  c.IRUN = 1;
  c.IPASS = 2;
  timer.TIMER(TASKINIT, *s);
  std::vector<DAYDATE> dates;
  std::vector<int> newYear;
  while (c.FLRUNEND == 0) {
    dates.push_back({c.DAYNR, c.IYEAR});
    newYear.push_back(c.FLNEWYEAR);
    c.FLNEWYEAR = 0;  // the weather module has opened the year's file
    while (c.FLDAYEND == 0) timer.TIMER(TASKRATE, *s);
    timer.TIMER(TASKDAY, *s);
  }
  EXPECT_EQ(dates, (std::vector<DAYDATE>{{365, 2000}, {366, 2000}, {1, 2001}, {2, 2001}}));
  EXPECT_EQ(newYear, (std::vector<int>{1, 0, 1, 0}));
}

TEST(ClockOutput, PeriodCountsOverRunsUnlessResetAndListedDatesAdd) {
  // Two runs: December 2000 and January 2001 (FMAY 1). Output every 7th day
  // of the full pass and on the listed dates 10 and 14 January.
  struct Case {
    int period, swres;
    std::vector<Date> expected;
  } cases[] = {
      {7, 0, {{7, 12, 2000}, {14, 12, 2000}, {21, 12, 2000}, {28, 12, 2000},
              {4, 1, 2001}, {10, 1, 2001}, {11, 1, 2001}, {14, 1, 2001}, {18, 1, 2001}, {25, 1, 2001}}},
      {7, 1, {{7, 12, 2000}, {14, 12, 2000}, {21, 12, 2000}, {28, 12, 2000},
              {7, 1, 2001}, {10, 1, 2001}, {14, 1, 2001}, {21, 1, 2001}, {28, 1, 2001}}},
      {0, 0, {{10, 1, 2001}, {14, 1, 2001}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.period * 10 + k.swres);
    auto s = simulation(1, {1, 12, 2000}, {31, 1, 2001}, 2, 1);
    s->outset.PERIOD = k.period;
    s->outset.SWRES = k.swres;
    s->outset.OUTDAT[1] = dayDate({10, 1, 2001});
    s->outset.OUTDAT[2] = dayDate({14, 1, 2001});
    s->outset.OUTDAT[3] = dayDate({5, 2, 2001});
    s->outset.NOUTDAT = 3;
    Timer timer;
    std::vector<DAYDATE> got;
    for (int run = 1; run <= 2; ++run) {
      EXPECT_TRUE(drivePass(timer, *s, run, 1).outputDays.empty());
      for (const DAYDATE& d : drivePass(timer, *s, run, 2).outputDays) got.push_back(d);
    }
    std::vector<DAYDATE> expected;
    for (const Date& d : k.expected) expected.push_back(dayDate(d));
    EXPECT_EQ(got, expected);
  }
}

namespace {

// The clock in the middle of a day of the full pass: the step `dt` that
// began at `t0` has just been taken.
struct StepFixture {
  std::unique_ptr<VadoState> s = simulation(1, {1, 1, 2001}, {31, 12, 2001});
  Timer timer;
  StepFixture() {
    s->clock.IRUN = 1;
    s->clock.IPASS = 2;
    timer.TIMER(TASKINIT, *s);
    s->profil.DTMIN = 1.0e-4;
    s->profil.DTMAX = 0.5;
  }
  CLOCK& step(double t0, double dt) {
    s->clock.T = t0;
    s->clock.DT = dt;
    timer.TIMER(TASKRATE, *s);
    return s->clock;
  }
};

}  // namespace

TEST(ClockStep, IterationsChooseTheNextStepWithinTheBounds) {
  struct Case {
    int numbit;
    double qtop, dt, dtmin, dtmax, expected;
  } cases[] = {
      {1, 0.5, 0.01, 1e-4, 0.5, 0.0125},           // upward flux: grows by 1.25
      {1, 0.0, 0.01, 1e-4, 0.5, 0.01 * sp(1.1)},   // otherwise by the single-precision 1.1
      {0, -2.0, 0.01, 1e-4, 0.5, 0.01 * sp(1.1)},
      {3, 0.5, 0.01, 1e-4, 0.5, 0.01},             // 2 to 4 iterations keep the step
      {5, 0.5, 0.01, 1e-4, 0.5, 0.008},            // 5 or more shrink it by 1.25
      {5, 0.5, 0.01, 0.009, 0.5, 0.009},           // then the clamp
      {1, 0.5, 0.1, 1e-4, 0.11, 0.11},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.numbit * 1000 + k.dt * 100);
    StepFixture f;
    f.s->profil.SWNUMS = 2;
    f.s->profil.DTMIN = k.dtmin;
    f.s->profil.DTMAX = k.dtmax;
    f.s->clock.NUMBIT = k.numbit;
    f.s->clock.QTOP = k.qtop;
    const CLOCK& c = f.step(0.0, k.dt);
    EXPECT_EQ(c.DT, k.expected);
    EXPECT_EQ(c.FLLASTSTEP, 0);
    EXPECT_EQ(c.T, k.dt);
    EXPECT_EQ(c.TCUM, k.dt);
  }
  EXPECT_NE(0.01 * sp(1.1), 0.01 * 1.1);
}

// A day on which the solver needs many iterations at every step brings the
// step down to DTMIN and keeps it there: one warning line in the log names
// the day. A day whose steps grow again, and a profile whose steps are fixed
// (DTMIN = DTMAX), say nothing.
TEST(ClockStep, ADaySpentAtTheSmallestStepIsNamedInTheLog) {
  for (double dtmax : {0.2, 0.001}) {
    SCOPED_TRACE(dtmax);
    TempDir dir;
    auto s = simulation(1, {1, 1, 2001}, {3, 1, 2001});
    s->profil.SWNUMS = 2;
    s->profil.DTMIN = 0.001;
    s->profil.DTMAX = dtmax;
    s->outset.LOGF = FINDUNIT(90);
    openOutput(s->outset.LOGF, dir.file("VADO207d.LOG"), "UNKNOWN");
    Timer timer;
    CLOCK& c = s->clock;
    c.IRUN = 1;
    c.IPASS = 2;
    timer.TIMER(TASKINIT, *s);
    const int hardDays[] = {5, 5, 1};  // iterations of every step: 1, 2 and 3 January
    for (int iterations : hardDays) {
      c.NUMBIT = iterations;
      int steps = 0;
      while (c.FLDAYEND == 0 && steps < 5000) {
        timer.TIMER(TASKRATE, *s);
        ++steps;
      }
      timer.TIMER(TASKDAY, *s);
    }
    closeUnit(s->outset.LOGF);
    const std::string warning = " every time step was at its minimum DTMIN = 0.100E-02 d; the solver converged only slowly\n";
    EXPECT_EQ(dir.read("VADO207d.LOG"),
              dtmax > 0.001 ? " Warning: on 1-1-2001" + warning + " Warning: on 2-1-2001" + warning : "");
  }
}

TEST(ClockStep, WaterContentChangeLimitsTheStepOnUnsaturatedNodesOnly) {
  StepFixture f;
  PROFIL& p = f.s->profil;
  NODES& n = f.s->nodes;
  p.SWNUMS = 1;
  p.THETOL = 0.001;
  p.NUMNOD = 4;
  for (int i = 1; i <= 4; ++i) n.H[i] = -100;
  n.THETM1[1] = 0.30, n.THETA[1] = 0.31;      // limits: 10 * THETOL * dt / 0.01
  n.THETM1[2] = 0.30, n.THETA[2] = 0.20;      // saturated: does not limit
  n.H[2] = 5;
  n.THETM1[3] = 0.30, n.THETA[3] = 0.3000005;  // below 1.0E-6: does not limit
  n.THETM1[4] = 0.25, n.THETA[4] = 0.25;
  const double change = 0.31 - 0.30;
  const CLOCK& c = f.step(0.0, 0.05);
  EXPECT_EQ(c.DT, 10 * 0.001 * 0.05 / sp(change));
  EXPECT_NE(c.DT, 10 * 0.001 * 0.05 / change);

  // Without any limiting node the step is DTMAX.
  n.THETA[1] = 0.30;
  EXPECT_EQ(f.step(0.0, 0.05).DT, 0.5);
}

TEST(ClockStep, SoluteAndPondingLimits) {
  StepFixture f;
  f.s->profil.SWNUMS = 1;
  f.s->runset.SWSOLU = 1;
  f.s->clock.DTSOLU = 0.03;
  EXPECT_EQ(f.step(0.0, 0.01).DT, 0.03);

  // Ponding above PONDMX with extended drainage: 0.02 * RSRO, even below DTMIN.
  f.s->runset.SWSOLU = 0;
  f.s->runset.SWDRA = 2;
  f.s->profil.PONDMX = 1.0;
  f.s->RSRO = 0.001;
  f.s->nodes.POND = 2.0;
  EXPECT_EQ(f.step(0.0, 0.01).DT, sp(0.02) * 0.001);
  f.s->nodes.POND = 0.5;
  f.s->WLS = 1.5;
  EXPECT_EQ(f.step(0.0, 0.01).DT, sp(0.02) * 0.001);
  f.s->WLS = 1.0;  // at PONDMX, not above it
  EXPECT_EQ(f.step(0.0, 0.01).DT, 0.5);
  f.s->runset.SWDRA = 1;
  f.s->nodes.POND = 2.0;
  EXPECT_EQ(f.step(0.0, 0.01).DT, 0.5);
}

TEST(ClockStep, StepsNearMidnightEndTheDayExactlyThere) {
  struct Case {
    double t0, dt, proposed;
    int last;  // 1: the step is made to end at midnight
  } cases[] = {
      {0.5, 0.2, 0.26, 1},   // 0.7 + 1.2 * 0.26 > 1: stretched to 0.3
      {0.5, 0.2, 0.24, 0},   // 0.7 + 1.2 * 0.24 < 1
      // 0.76 + 1.2 * 0.2 is exactly 1 with a double 1.2; the single-precision
      // factor makes it exceed 1.
      {0.5, 0.26, 0.2, 1},
      {0.9, 0.095, 0.1, 1},  // shortened to 0.005, below DTMIN: not clamped
      {0.25, 0.5, 0.5, 1},   // beyond midnight
  };
  ASSERT_EQ(0.5 + 0.26, 0.76);
  ASSERT_EQ(0.76 + 1.2 * 0.2, 1.0);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.proposed);
    StepFixture f;
    f.s->profil.SWNUMS = 1;
    f.s->profil.DTMAX = k.proposed;
    f.s->profil.DTMIN = std::min(0.01, k.proposed);
    const CLOCK& c = f.step(k.t0, k.dt);
    EXPECT_EQ(c.FLLASTSTEP, k.last);
    EXPECT_EQ(c.FLDAYEND, 0);
    if (k.last == 1) {
      EXPECT_EQ(c.DT, 1.0 - c.T);
      EXPECT_EQ(c.T + c.DT, 1.0);
    } else {
      EXPECT_EQ(c.DT, k.proposed);
    }
  }
}

TEST(ClockStep, TheDayEndsOnTheWholeDayAlsoWhenTheStepsDoNotAddUpToIt) {
  // In a run that continues an earlier one TCUM runs a year ahead of T; the
  // sum of a day's steps lands near, not on, the whole day: below it with
  // steps of 0.07 d, above it with steps of 0.011 d.
  for (double step : {0.07, 0.011}) {
    double tcum = 365.0, t = 0.0;
    while (t + 1.2 * step <= 1.0) {
      t += step;
      tcum += step;
    }
    ASSERT_EQ(tcum + (1.0 - t) > 366.0, step == 0.011);
    ASSERT_NE(tcum + (1.0 - t), 366.0);
    StepFixture f;
    f.s->profil.SWNUMS = 1;
    f.s->profil.DTMIN = step;
    f.s->profil.DTMAX = step;
    CLOCK& c = f.s->clock;
    c.TCUM = 365.0;
    c.T = 0.0;
    c.DT = step;
    while (c.FLDAYEND == 0) f.timer.TIMER(TASKRATE, *f.s);
    EXPECT_EQ(c.T, 1.0) << step;
    EXPECT_EQ(c.TCUM, 366.0) << step;  // the progress line shows day 366, not 365 or 367
  }
}

TEST(ClockStep, TheStepAfterTheLastOneEndsTheDay) {
  StepFixture f;
  f.s->profil.SWNUMS = 1;
  f.s->profil.DTMAX = 0.3;
  CLOCK& c = f.step(0.5, 0.2);
  ASSERT_EQ(c.FLLASTSTEP, 1);
  f.timer.TIMER(TASKRATE, *f.s);
  EXPECT_EQ(c.T, 1.0);
  EXPECT_EQ(c.FLDAYEND, 1);
  EXPECT_EQ(c.FLLASTSTEP, 0);
  EXPECT_EQ(c.DT, 0.3);  // the first step of tomorrow
  // The end of the day starts tomorrow with at least sqrt(DTMIN * DTMAX).
  f.s->profil.DTMIN = 0.3;
  f.s->profil.DTMAX = 0.5;
  f.timer.TIMER(TASKDAY, *f.s);
  EXPECT_EQ(c.FLDAYEND, 0);
  EXPECT_EQ(c.DT, std::sqrt(0.3 * 0.5));
  EXPECT_EQ(c.DAYNR, 2);
}

namespace {

// A day with detailed rainfall: intervals [0, 0.25) at 0.8 cm/d, [0.25, 0.5)
// at 1.2 cm/d and [0.5, 1) dry.
void rainDay(METDAY& m) {
  for (int k = 1; k <= MAXRAIREC; ++k) {
    m.RAITIM[k] = 2.0;
    m.RAIINT[k] = 0;
  }
  m.RAITIM[1] = 0.0, m.RAIINT[1] = 0.8;
  m.RAITIM[2] = 0.25, m.RAIINT[2] = 1.2;
  m.RAITIM[3] = 0.5, m.RAIINT[3] = 0.0;
  m.FLDETRAIN = 1;
  m.RAIFLX = 0.8;
}

}  // namespace

TEST(ClockRain, StepsEndWhereTheNextIntervalStarts) {
  struct Case {
    double dtmin, proposed, expected;
    int rainStep;
  } cases[] = {
      {1e-4, 0.1, 0.05, 1},        // 0.2 + 0.1 passes 0.25: cut there
      {1e-4, 0.04995, 0.05, 1},    // ends within 0.0001 before 0.25: extended to it
      {1e-4, 0.0498, 0.0498, 0},   // ends earlier: kept
      {0.06, 0.1, 0.06, 1},        // a cut shorter than DTMIN is lengthened
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.proposed);
    StepFixture f;
    rainDay(f.s->metday);
    f.s->profil.SWNUMS = 1;
    f.s->profil.DTMIN = k.dtmin;
    f.s->runset.SWSOLU = 1;  // the solute limit proposes the step
    f.s->clock.DTSOLU = k.proposed;
    const CLOCK& c = f.step(0.1, 0.1);
    EXPECT_DOUBLE_EQ(c.DT, k.expected);
    EXPECT_EQ(c.FLRAINSTEP, k.rainStep);
    EXPECT_EQ(f.s->metday.RAIFLX, 0.8);
  }
}

TEST(ClockRain, AtTheIntervalStartItsIntensityTakesOver) {
  StepFixture f;
  METDAY& m = f.s->metday;
  rainDay(m);
  f.s->profil.SWNUMS = 1;
  f.s->profil.DTMAX = 0.1;
  CLOCK& c = f.step(0.1, 0.1);
  ASSERT_EQ(c.FLRAINSTEP, 1);
  f.timer.TIMER(TASKRATE, *f.s);  // the cut step to 0.25 was taken
  EXPECT_EQ(c.T, 0.25);
  EXPECT_EQ(m.RAIFLX, 1.2);
  EXPECT_EQ(f.timer.IRAIREC, 2);
  EXPECT_EQ(c.FLRAINSTEP, 0);
  EXPECT_EQ(c.DT, 0.1);
  f.timer.TIMER(TASKRATE, *f.s);  // to 0.35
  f.timer.TIMER(TASKRATE, *f.s);  // to 0.45: the next step is cut at 0.5
  EXPECT_NEAR(c.DT, 0.05, 1e-12);
  EXPECT_EQ(c.FLRAINSTEP, 1);
  f.timer.TIMER(TASKRATE, *f.s);
  EXPECT_EQ(m.RAIFLX, 0.0);
  EXPECT_EQ(f.timer.IRAIREC, 3);
}

TEST(ClockRain, AFullTableHasNoIntervalAfterItsLast) {
  StepFixture f;
  METDAY& m = f.s->metday;
  for (int k = 1; k <= MAXRAIREC; ++k) {
    m.RAITIM[k] = (k - 1) * 0.009;
    m.RAIINT[k] = k;
  }
  m.RAITIM[MAXRAIREC + 1] = 0.0;  // never filled: must not read as a start at midnight
  m.FLDETRAIN = 1;
  f.s->profil.SWNUMS = 1;
  f.s->profil.DTMAX = 0.02;
  f.timer.IRAIREC = MAXRAIREC;
  const CLOCK& c = f.step(0.9, 0.01);
  EXPECT_EQ(c.DT, 0.02);
  EXPECT_EQ(c.FLRAINSTEP, 0);
  EXPECT_EQ(f.timer.IRAIREC, MAXRAIREC);
}

TEST(ClockRain, ARainCutOvertakenByTheDayEndDoesNotCarryIntoTomorrow) {
  // At 0.7 the next interval starts at 0.95, but 0.7 + 1.2 * 0.25 passes
  // midnight: the step runs to midnight instead.
  StepFixture f;
  METDAY& m = f.s->metday;
  rainDay(m);
  m.RAITIM[2] = 0.95;
  m.RAITIM[3] = 2.0;
  f.s->profil.SWNUMS = 1;
  f.s->profil.DTMAX = 0.3;
  CLOCK& c = f.step(0.5, 0.2);
  EXPECT_EQ(c.DT, 1.0 - c.T);
  EXPECT_EQ(c.FLLASTSTEP, 1);
  EXPECT_EQ(c.FLRAINSTEP, 0);
  f.timer.TIMER(TASKRATE, *f.s);
  f.timer.TIMER(TASKDAY, *f.s);
  // Tomorrow's first interval is dry and the weather sets no rain step.
  m.RAIINT[1] = 0.0;
  m.RAIFLX = 0.0;
  c.DT = 0.1;
  f.timer.TIMER(TASKRATE, *f.s);
  EXPECT_EQ(m.RAIFLX, 0.0);
  EXPECT_EQ(f.timer.IRAIREC, 1);
}

TEST(ClockRain, APondingLimitBeforeTheIntervalStartDefersIt) {
  // Water above PONDMX with extended drainage limits the steps to 0.02 d:
  // the step cut at 0.25 is shortened again and the next interval waits.
  StepFixture f;
  METDAY& m = f.s->metday;
  rainDay(m);
  f.s->profil.SWNUMS = 1;
  f.s->profil.DTMAX = 0.1;
  f.s->runset.SWDRA = 2;
  f.s->profil.PONDMX = 1.0;
  f.s->nodes.POND = 2.0;
  f.s->RSRO = 1.0;
  CLOCK& c = f.step(0.1, 0.1);
  EXPECT_EQ(c.DT, sp(0.02));
  EXPECT_EQ(c.FLRAINSTEP, 0);
  while (c.T < 0.25 - 1e-9) {
    EXPECT_EQ(m.RAIFLX, 0.8) << c.T;
    f.timer.TIMER(TASKRATE, *f.s);
  }
  EXPECT_NEAR(c.T, 0.25, 1e-12);
  EXPECT_EQ(m.RAIFLX, 1.2);
  EXPECT_EQ(f.timer.IRAIREC, 2);
}

TEST(ClockEnd, TheEndDateEndsTheRunWithoutCalendarEvents) {
  auto s = simulation(1, {1, 3, 2001}, {2, 3, 2001});
  Timer timer;
  CLOCK& c = s->clock;
  c.IRUN = 1;
  c.IPASS = 2;
  timer.TIMER(TASKINIT, *s);
  s->cropcal.CROPSTAT = 2;
  s->cropcal.CROPEND = 1;
  c.FLDAYEND = 1;
  c.DAYNR = s->runset.ESDNR;
  const int outcnt = timer.OUTCNT;
  timer.TIMER(TASKDAY, *s);
  EXPECT_EQ(c.FLRUNEND, 1);
  EXPECT_EQ(c.DAYNR, s->runset.ESDNR + 1);
  EXPECT_EQ(s->cropcal.CROPSTAT, 2);
  EXPECT_EQ(s->cropcal.CROPEND, 1);
  EXPECT_EQ(timer.OUTCNT, outcnt);
}

TEST(ClockScreen, ProgressHeaderOnceWhenAsked) {
  auto s = simulation(1, {1, 1, 2001}, {2, 1, 2001}, 2);
  s->outset.SWSCRE = 2;
  Timer timer;
  testing::internal::CaptureStdout();
  for (int run = 1; run <= 2; ++run) {
    drivePass(timer, *s, run, 1);
    drivePass(timer, *s, run, 2);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            " Vado 2.07c  Year DayNr Tcum \n             <==> <===> <===>\n\n");

  s->outset.SWSCRE = 1;
  Timer quiet;
  testing::internal::CaptureStdout();
  drivePass(quiet, *s, 1, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
