#include "crop/crops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "crop/nocrop.h"
#include "croptest.h"
#include "runcontrol/modules.h"
#include "runcontrol/units.h"

using namespace vado;
using croptest::fixture;
using croptest::replaced;

namespace {

// A day of weather and soil for the crop: potential and actual
// transpiration, mean temperature, and whether an output time is due.
struct Weather {
  double PTRA = 0.5;
  double TRA = 0.5;
  double TAV = 15;
  int FLOUTPUT = 0;
};

// The simple crop driven as the main program drives it through one pass:
// task 1 on the emergence day, then per day task 2 and, in the full pass,
// task 3, until the crop reports its end. The clock's part is played here:
// the date, T and DAYCRP move on by one day. Returns DVS after each day.
std::vector<double> season(VadoState& s, CROPSSTATE& st, const std::vector<Weather>& days) {
  std::vector<double> dvs;
  s.cropcal.DAYCRP = 1;
  s.cropcal.FLCROPINIT = 1;
  CROPS(TASKINIT, s, st);
  s.cropsoil.RDNEG = -s.cropsoil.RD;
  for (const Weather& w : days) {
    s.clock.T = s.clock.DAYNR;
    s.clock.FLOUTPUT = w.FLOUTPUT;
    s.metday.PTRA = w.PTRA;
    s.metday.TAV = w.TAV;
    s.cropsoil.TRA = s.clock.IPASS == 1 ? w.PTRA : w.TRA;
    CROPS(TASKRATE, s, st);
    s.cropsoil.RDNEG = -s.cropsoil.RD;
    dvs.push_back(s.cropsoil.DVS);
    if (s.clock.IPASS == 2) CROPS(TASKDAY, s, st);
    if (s.cropcal.CROPEND > 0) break;
    ++s.clock.DAYNR;
    ++s.cropcal.DAYCRP;
  }
  return dvs;
}

// A season run in a folder of its own that holds `crp` as CROP.CRP.
struct Season {
  TempDir dir;
  std::unique_ptr<VadoState> s;
  std::unique_ptr<CROPSSTATE> st = std::make_unique<CROPSSTATE>();
  std::vector<double> dvs;
  croptest::Outcome outcome{};

  explicit Season(const std::string& crp) : s(croptest::state(dir)) { dir.write("CROP.CRP", crp); }
  Season& run(const std::vector<Weather>& days) {
    outcome = croptest::run(dir, [&] { dvs = season(*s, *st, days); });
    return *this;
  }
};

std::string withDevelopmentBySums() {
  std::string t = replaced(fixture("simple.crp"), "  IDEV = 1", "  IDEV = 2");
  t = replaced(t, "TSUMEA =  ", "TSUMEA = 100");
  t = replaced(t, "TSUMAM =  ", "TSUMAM = 50");
  return replaced(t, "TBASE  =  ", "TBASE  = 5");
}

}  // namespace

TEST(Crops, FixedCycleRunsThroughTheTablesAndMatures) {
  Season a(fixture("simple.crp"));
  a.s->cropcal.CROPEND = 7;  // task 1 clears it
  std::vector<Weather> days(6);
  a.outcome = croptest::run(a.dir, [&] {
    // The crop as task 1 leaves it.
    CROPS(TASKINIT, *a.s, *a.st);
    const CROPSOIL& cs = a.s->cropsoil;
    EXPECT_EQ(a.s->cropcal.CROPEND, 0);
    EXPECT_EQ(cs.DVS, 0.0);
    EXPECT_EQ(cs.LAI, 0.0);
    EXPECT_EQ(cs.CF, 0.8);
    EXPECT_EQ(cs.RD, 10.0);
    EXPECT_EQ(cs.RDCLIM, 50.0);
    EXPECT_EQ(cs.IDEV, 1);
    EXPECT_EQ(cs.SWGC, 1);
    EXPECT_EQ(cs.SWCF, 1);
    EXPECT_EQ(cs.KDIF, 0.60);
    EXPECT_EQ(cs.KDIR, 0.75);
    EXPECT_EQ(cs.HLIM3L, -800.0);
    EXPECT_EQ(cs.ADCRL, 0.1);
    EXPECT_EQ(cs.ECSLOP, 10.0);
    EXPECT_EQ(cs.RSC, 70.0);
    EXPECT_EQ(cs.COFAB, 0.25);
    EXPECT_EQ(cs.NRDCTB, 4);
    EXPECT_EQ(cs.RDCTB[4], a.st->par.RDCTB[4]);
    a.dvs = season(*a.s, *a.st, days);
  });
  ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
  // LCC 4: a quarter of the cycle a day, mature on the fourth.
  EXPECT_EQ(a.dvs, (std::vector<double>{0.5, 1.0, 1.5, 2.0}));
  EXPECT_EQ(a.s->cropcal.CROPEND, 1);
  EXPECT_EQ(a.s->cropsoil.LAI, 2.0);
  EXPECT_EQ(a.s->cropsoil.CF, 1.0);
  EXPECT_EQ(a.s->cropsoil.RD, 50.0);
}

TEST(Crops, TemperatureSumsDriveDevelopmentAboveTheBase) {
  Season a(withDevelopmentBySums());
  // Below the base nothing happens; before anthesis TSUMEA (100), after it
  // TSUMAM (50) sets the rate.
  std::vector<Weather> days(4);
  days[0].TAV = 3;
  days[1].TAV = 55;
  days[2].TAV = 105;
  days[3].TAV = 30;
  a.run(days);
  ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
  EXPECT_EQ(a.dvs, (std::vector<double>{0.0, 0.5, 1.5, 2.0}));
  EXPECT_EQ(a.s->cropcal.CROPEND, 1);
  EXPECT_EQ(a.st->DVR, 0.5);
}

TEST(Crops, SoilCoverGivesTheFractionAndThreeTimesItAsLeafArea) {
  std::string t = replaced(fixture("simple.crp"), "  SWGC = 1", "  SWGC = 2");
  t = replaced(t, "        0.00   0.00\n        1.00   4.00", "        0.00   0.50\n        1.00   1.60");
  Season a(t);
  a.outcome = croptest::run(a.dir, [&] {
    CROPS(TASKINIT, *a.s, *a.st);
    EXPECT_EQ(a.s->cropsoil.SCF, 0.5);
    EXPECT_EQ(a.s->cropsoil.LAI, 1.5);
    a.dvs = season(*a.s, *a.st, std::vector<Weather>(1));
  });
  ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
  // At DVS 0.5 the table gives a cover of 1.05: no more than all of the soil.
  EXPECT_EQ(a.s->cropsoil.SCF, 1.0);
  EXPECT_NEAR(a.s->cropsoil.LAI, 3.15, 1e-12);
}

TEST(Crops, RootsStopAtTheSoilsMaximumDepth) {
  Season a(fixture("simple.crp"));
  a.s->profil.RDS = 40;
  a.run(std::vector<Weather>(4));
  ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
  EXPECT_EQ(a.s->cropsoil.RDCLIM, 40.0);
  EXPECT_EQ(a.s->cropsoil.RD, 40.0);
}

TEST(Crops, TheDeepestRootingDepthMayStandInTheLastRowOnly) {
  // Real crop files let the roots deepen until the last row of RDTB.
  std::string t = replaced(fixture("simple.crp"), "        1.00   50.00\n        2.00   50.00",
                           "        1.00   30.00\n        2.00   60.00");
  Season a(t);
  a.s->profil.RDS = 100;
  a.outcome = croptest::run(a.dir, [&] { CROPS(TASKINIT, *a.s, *a.st); });
  ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
  EXPECT_EQ(a.s->cropsoil.RDCLIM, 60.0);
}

TEST(Crops, RelativeYieldMultipliesTheStagesFactors) {
  // Half the potential transpiration every day. With stages from DVS 0
  // (KY 0.5) and 1 (KY 1): the third day, at DVS 1, is in stage 2.
  std::vector<Weather> half(3);
  for (Weather& w : half) w.TRA = 0.25;
  Season a(fixture("simple.crp"));
  a.run(half);
  ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
  EXPECT_DOUBLE_EQ(a.st->RELY, (1 - 0.5 * 0.5) * (1 - 1.0 * 0.5));
  EXPECT_DOUBLE_EQ(a.st->CRT, 0.5);
  EXPECT_DOUBLE_EQ(a.s->cropsoil.TRAREL, 0.5);

  // A stage from DVS 0.2 to 0.4 is passed within the first day: it took no
  // transpiration and suffered no stress.
  Season b(replaced(fixture("simple.crp"), "        1.00   1.00\n* End of table\n***",
                    "        0.20   1.00\n        0.40   1.00\n* End of table\n***"));
  b.run(std::vector<Weather>(half.begin(), half.begin() + 2));
  ASSERT_EQ(b.outcome.code, 0) << b.outcome.console;
  EXPECT_DOUBLE_EQ(b.st->RELY, 0.375);
  EXPECT_EQ(b.st->SFACT[2], 1.0);
}

TEST(Crops, DaysWithoutDemandCountAsUnstressed) {
  std::vector<Weather> days(2);
  days[0].PTRA = 0;
  days[0].TRA = 0;
  Season a(fixture("simple.crp"));
  a.outcome = croptest::run(a.dir, [&] {
    a.dvs = season(*a.s, *a.st, {days[0]});
    EXPECT_EQ(a.s->cropsoil.TRAREL, 1.0);
    EXPECT_EQ(a.st->CRT, 1.0);
    EXPECT_EQ(a.st->RELY, 1.0);
  });
  ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
}

TEST(Crops, ForcedEndOverridesMaturity) {
  struct Case {
    int endDay;    // ENDCROP, day number in 2001; the crop emerges on day 100
    int lastDay;   // the day the crop ends
    int cropend;
  };
  const Case cases[] = {{103, 103, 2}, {101, 101, 2}, {200, 103, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endDay);
    Season a(fixture("simple.crp"));
    a.s->cropcal.ENDCROP(1, 1) = {c.endDay, 2001};
    a.run(std::vector<Weather>(6));
    ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
    EXPECT_EQ(a.s->clock.DAYNR, c.lastDay);
    EXPECT_EQ(a.s->cropcal.CROPEND, c.cropend);
  }
}

TEST(Crops, CropOutputOfASeasonIsClosedAfterTheEndRecord) {
  // 60 % of the potential transpiration; an output time on the second day,
  // and the end record on the fourth.
  std::vector<Weather> days(4);
  for (Weather& w : days) w.TRA = 0.3;
  days[1].FLOUTPUT = 1;
  Season a(fixture("simple.crp"));
  a.run(days);
  ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
  EXPECT_EQ(a.st->out.open, 0);
  EXPECT_FALSE(isOpen(a.st->out.unit));
  EXPECT_EQ(a.dir.read("RESULT.CR1"),
            "*DATE       DAY ID DVS  LAI  CF/H  RD  CRT  RELY*\n"
            "*dd/mm/yyyy  nr              -/cm  cm           *\n"
            "*<============><==><===><===><====><==><===><===>\n"
            " 11/04/2001 101   2 1.00 4.00   1.2  50 0.60 0.80\n"
            " 13/04/2001 103   4 2.00 2.00   1.0  50 0.60 0.48\n");
}

TEST(Crops, EachCropPositionWritesItsOwnFile) {
  // Three crops of one calendar, none with an output time: every file holds
  // its header and the record of its crop's last day.
  Season a(fixture("simple.crp"));
  a.outcome = croptest::run(a.dir, [&] {
    for (int k = 1; k <= 3; ++k) {
      a.s->cropcal.ICROP = k;
      a.s->clock.DAYNR = 100 * k;
      a.s->cropcal.ENDCROP(k, 1) = {100 * k + 3, 2001};
      season(*a.s, *a.st, std::vector<Weather>(6));
    }
  });
  ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
  const char* last[] = {" 13/04/2001 103   4", " 22/07/2001 203   4", " 30/10/2001 303   4"};
  for (int k = 1; k <= 3; ++k) {
    std::string text = a.dir.read("RESULT.CR" + std::to_string(k));
    SCOPED_TRACE(k);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
    EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1, 19), last[k - 1]);
  }
}

TEST(Crops, AFileLeftOpenByARunEndIsClosedAtTheNextStart) {
  Season a(fixture("simple.crp"));
  std::vector<Weather> days(2);
  days[0].FLOUTPUT = 1;
  a.outcome = croptest::run(a.dir, [&] {
    season(*a.s, *a.st, days);  // the run ends after two days, the crop grows on
    const int unit = a.st->out.unit;
    ASSERT_EQ(a.st->out.open, 1);
    // The next run starts its crop; RESULT.CR1 is complete on disk.
    a.s->runset.SUBRUNS[1].OUTFIL = "NEXT    ";
    CROPS(TASKINIT, *a.s, *a.st);
    EXPECT_FALSE(isOpen(unit));
    EXPECT_EQ(a.st->out.open, 0);
    EXPECT_EQ(a.dir.read("RESULT.CR1").size(), 4 * 50u);
    season(*a.s, *a.st, std::vector<Weather>(4));
  });
  ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
  EXPECT_TRUE(a.dir.exists("NEXT.CR1"));
}

TEST(Crops, ANewFileOverAnExistingOneStopsNamingIt) {
  Season a(fixture("simple.crp"));
  a.dir.write("RESULT.CR1", "old\n");
  a.s->outset.STATUS = "NEW    ";
  a.run(std::vector<Weather>(4));
  EXPECT_EQ(a.outcome.code, EXIT_STOPPED);
  EXPECT_NE(a.outcome.console.find(a.dir.file("RESULT.CR1")), std::string::npos) << a.outcome.console;
  EXPECT_EQ(a.dir.read("RESULT.CR1"), "old\n");
}

TEST(Crops, PotentialPassShowsNoStressAndWritesNoFile) {
  std::vector<Weather> days(4);
  for (Weather& w : days) {
    w.TRA = 0.1;  // the main program replaces it by PTRA
    w.FLOUTPUT = 1;
  }
  Season a(fixture("simple.crp"));
  a.s->clock.IPASS = 1;
  a.outcome = croptest::run(a.dir, [&] {
    a.dvs = season(*a.s, *a.st, days);
    CROPS(TASKDAY, *a.s, *a.st);  // even when asked
  });
  ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
  EXPECT_EQ(a.s->cropsoil.TRAREL, 1.0);
  EXPECT_EQ(a.st->RELY, 1.0);
  EXPECT_FALSE(a.dir.exists("RESULT.CR1"));
}

TEST(Crops, BareSoilClearsWhatTheWeatherAndSoilRead) {
  Season a(fixture("simple.crp"));
  // A crop model that never started a crop has nothing to advance or print.
  a.s->clock.FLOUTPUT = 1;
  a.s->cropsoil.DVS = 0.7;
  CROPS(TASKRATE, *a.s, *a.st);
  CROPS(TASKDAY, *a.s, *a.st);
  EXPECT_EQ(a.s->cropsoil.DVS, 0.7);
  EXPECT_FALSE(a.dir.exists("RESULT.CR1"));

  CROPSOIL& cs = a.s->cropsoil;
  cs.RDNEG = -30;
  cs.RD = 30;
  cs.LAI = 2;
  cs.CF = 1.1;
  cs.SCF = 0.4;
  cs.TRAREL = 0.9;
  a.s->cropcal.FLCROPINIT = 1;
  NOCROP(*a.s);
  EXPECT_EQ(cs.RDNEG, 0.0);
  EXPECT_EQ(cs.LAI, 0.0);
  EXPECT_EQ(cs.CF, 0.0);
  EXPECT_EQ(a.s->cropcal.FLCROPINIT, 0);
  EXPECT_EQ(cs.RD, 30.0);
  EXPECT_EQ(cs.SCF, 0.4);
  EXPECT_EQ(cs.DVS, 0.7);
  EXPECT_EQ(cs.TRAREL, 0.9);
}
