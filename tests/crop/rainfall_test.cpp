#include <gtest/gtest.h>

#include <algorithm>

#include "meteo_run.h"

using namespace vado;
using namespace meteotest;

namespace {

// A field in the full pass with detailed rainfall, on 5 March 2003 (T = 63)
// with `rainMM` of rain in the weather file and a proposed first step `dt`.
void setUp(Field& f, double rainMM, double dt = 0.5) {
  f.s().runset.SWRAI = 1;
  f.s().clock.DT = dt;
  f.dir().write("WAG.003", weather(5, 3, 15000, 5, 15, 1, 2, rainMM, 2));
}

// The rain that the day's intervals bring to the soil, cm.
double dayTotal(const METDAY& md) {
  double sum = 0.0;
  for (int k = 1; k <= MAXRAIREC && md.RAITIM[k] < 1.0; ++k) {
    sum += md.RAIINT[k] * (std::min(md.RAITIM[k + 1], 1.0) - md.RAITIM[k]);
  }
  return sum;
}

}  // namespace

TEST(DetailedRainfall, IntervalsAndTheFirstStep) {
  struct Case {
    double dt;
    double wantDt;
    int rainstep;
  };
  // A first step that would run past 06:00 is cut there; one that ends
  // within 0.0001 d before it is stretched to it.
  for (const Case& c : {Case{0.5, 0.25, 1}, Case{0.24995, 0.25, 1}, Case{0.2, 0.2, 0}}) {
    Field f;
    setUp(f, 5.0, c.dt);
    // On disk in lower case. Records of other days are passed over, one at
    // the time of the one before is ignored, and reading ends with the day.
    f.dir().write("wagr.003", "* detailed rainfall\n" + rain(4, 3, 10, 0, 1.0) + rain(5, 3, 6, 0, 2.0) +
                                  "\n" + rain(5, 3, 6, 0, 2.0) + rain(5, 3, 12, 0, 5.0) +
                                  rain(6, 3, 1, 0, 1.0) + rain(5, 3, 18, 0, 9.0));
    Outcome o = f.day(5, 3);
    ASSERT_EQ(o.code, 0) << o.console << o.log;
    const METDAY& md = f.s().metday;
    EXPECT_EQ(md.FLDETRAIN, 1);
    EXPECT_EQ(md.RAITIM[1], 0.0);
    EXPECT_EQ(md.RAITIM[2], 0.25);
    EXPECT_EQ(md.RAITIM[3], 0.5);
    EXPECT_NEAR(md.RAIINT[1], 0.8, 1e-14);
    EXPECT_NEAR(md.RAIINT[2], 1.2, 1e-14);
    EXPECT_EQ(md.RAIINT[3], 0.0);
    for (int k = 4; k <= MAXRAIREC + 1; ++k) ASSERT_EQ(md.RAITIM[k], 2.0) << k;
    EXPECT_EQ(md.RAIFLX, md.RAIINT[1]);
    EXPECT_DOUBLE_EQ(f.s().clock.DT, c.wantDt) << c.dt;
    EXPECT_EQ(f.s().clock.FLRAINSTEP, c.rainstep) << c.dt;
  }
}

TEST(DetailedRainfall, TheDayBringsItsNetRain) {
  struct Case {
    int lastHour;
    double closing;  // start of the closing dry interval; 2.0: none
  };
  for (const Case& c : {Case{14, 14.0 / 24}, Case{23, 23.0 / 24}, Case{24, 2.0}}) {
    Field f;
    setUp(f, 10.0);
    // 10 mm on a closed canopy: 3/7 cm intercepted, 4/7 cm reach the soil.
    f.crop(2);
    f.s().cropsoil.LAI = 3.0;
    f.s().cropsoil.COFAB = 2.5;
    f.dir().write("WAGR.003", rain(5, 3, 3, 0, 1.0) + rain(5, 3, 9, 30, 4.0) +
                                  rain(5, 3, c.lastHour, 0, 10.0));
    Outcome o = f.day(5, 3);
    ASSERT_EQ(o.code, 0) << o.console << o.log;
    const METDAY& md = f.s().metday;
    EXPECT_NEAR(md.NRAI, 4.0 / 7, 1e-15);
    EXPECT_NEAR(dayTotal(md), md.NRAI, 1e-14) << c.lastHour;
    EXPECT_EQ(md.RAITIM[4], c.closing) << c.lastHour;
    EXPECT_EQ(md.RAIINT[4], 0.0);
    EXPECT_EQ(md.RAITIM[5], 2.0);
  }
}

// A dry first interval still ends the first step where the rain begins, so
// that the second interval's rain reaches the soil from its start.
TEST(DetailedRainfall, DryFirstIntervalStillCutsTheFirstStep) {
  Field f;
  setUp(f, 3.0);
  f.dir().write("WAGR.003", rain(5, 3, 0, 0, 0.0) + rain(5, 3, 8, 0, 0.0) + rain(5, 3, 12, 0, 3.0));
  ASSERT_EQ(f.day(5, 3).code, 0);
  const METDAY& md = f.s().metday;
  EXPECT_EQ(md.RAIFLX, 0.0);
  EXPECT_NEAR(md.RAITIM[2], 1.0 / 3, 1e-15);
  EXPECT_NEAR(md.RAIINT[2], 1.8, 1e-13);
  EXPECT_NEAR(f.s().clock.DT, 1.0 / 3, 1e-12);
  EXPECT_EQ(f.s().clock.FLRAINSTEP, 1);
  EXPECT_NEAR(dayTotal(md), 0.3, 1e-14);
}

TEST(DetailedRainfall, OnlyInTheFullPassAndOnDaysWithRecords) {
  struct Case {
    const char* what;
    int SWRAI, IPASS;
    bool file;  // a rainfall file with records of other days only
  };
  const Case cases[] = {
      {"potential pass", 1, 1, false},
      {"no detailed rainfall", 0, 2, false},
      {"no records today", 1, 2, true},
  };
  for (const Case& c : cases) {
    Field f;
    setUp(f, 4.0);
    f.s().runset.SWRAI = c.SWRAI;
    f.s().clock.IPASS = c.IPASS;
    if (c.file) f.dir().write("WAGR.003", rain(4, 3, 6, 0, 2.0) + rain(6, 3, 6, 0, 2.0));
    Outcome o = f.day(5, 3);
    ASSERT_EQ(o.code, 0) << c.what << o.console;
    EXPECT_EQ(f.s().metday.FLDETRAIN, 0) << c.what;
    EXPECT_EQ(f.s().metday.RAIFLX, 0.4) << c.what;
    EXPECT_EQ(f.s().clock.DT, 0.5) << c.what;
    EXPECT_EQ(f.s().clock.FLRAINSTEP, 0) << c.what;
  }
}

TEST(DetailedRainfall, TheTablesHoldAHundredIntervals) {
  auto minutes = [](int n, bool lastAtMidnight) {
    std::string text;
    for (int i = 1; i <= n; ++i) {
      bool last = i == n && lastAtMidnight;
      text += rain(5, 3, last ? 24 : 0, last ? 0 : i, 0.01 * i);
    }
    return text;
  };
  const std::string tooMany = "In rainfall file WAGR.003    the date of  5/ 3 has more than 100 intervals!\n";
  struct Case {
    const char* what;
    std::string text;
    std::string console, log;
  };
  const std::string amountRefused = " Fatal error in file: WAGR.003    , line 1, 5-3-2003: rain since midnight (mm) "
                                    "=0.1700+309 lies outside 0.0000D+00 .. 0.2000D+04\n";
  const Case cases[] = {
      {"99 intervals and the closing one", minutes(99, false), "", ""},
      {"100 intervals ending at midnight", minutes(100, true), "", ""},
      {"100 intervals and a closing one", minutes(100, false), "First adapt rainfall file\n", tooMany},
      {"an amount beyond any intensity", "'Wag'  5  3 2003  0  1 1.7e308\n", amountRefused + "Check log file\n",
       amountRefused},
      {"a record of month 13", rain(5, 13, 1, 0, 1.0), "Check log file\n",
       " Fatal error in file: WAGR.003     , the date with day         5 and month        13 is "
       "not a valid date\n"},
  };
  for (const Case& c : cases) {
    Field f;
    setUp(f, 1.0);
    f.dir().write("WAGR.003", c.text);
    Outcome o = f.day(5, 3);
    EXPECT_EQ(o.console, c.console) << c.what;
    EXPECT_EQ(o.log, c.log) << c.what;
    if (c.console.empty()) {
      EXPECT_LT(f.s().metday.RAITIM[MAXRAIREC], 1.0) << c.what;
      EXPECT_EQ(f.s().metday.RAITIM[MAXRAIREC + 1], 2.0) << c.what;
    }
  }
  Field f;
  setUp(f, 1.0);
  Outcome o = f.day(5, 3);
  EXPECT_EQ(o.console, "Detailed rainfall file was not found: VADO stopped\n");
  EXPECT_EQ(o.log, "VADO can not find the input file\n" + f.dir().folder() + "WAGR.003\n");
}
