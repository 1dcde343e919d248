#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "crop/penmon.h"
#include "crop/weatherfile.h"
#include "meteo_run.h"
#include "runcontrol/precision.h"

using namespace vado;
using namespace meteotest;

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string fixture(const std::string& name) {
  return readFile(std::string(VADO_SOURCE_DIR) + "/tests/crop/data/" + name);
}

}  // namespace

// ---------------------------------------------------------------- weather file

TEST(WeatherFile, ServesTheDaysOfItsRecords) {
  Field f;
  // The key file names the weather 'WAG'; on disk the name is in lower case.
  f.dir().write("wag.003", fixture("march.003"));
  struct Day {
    int dd;
    double tmnr;  // mean of the minima present in the window of up to 7 days
    double tav;
  };
  const Day days[] = {
      {15, 2.0, 6.0},          {16, 3.0, 8.0},
      {17, 4.0, 10.0},         {18, 4.0, (-99.9 + 15.0) / 2},  // its own minimum missing
      {19, 5.0, 12.0},         {20, 4.2, 5.0},                  // year column 1999
      {21, 22.0 / 6, 5.0},     {22, 21.0 / 6, 5.0},             // written with commas
      {23, 3.0, 5.0},          {24, 13.0 / 6, 5.0},
  };
  for (const Day& d : days) {
    Outcome o = f.day(d.dd, 3);
    ASSERT_EQ(o.code, 0) << d.dd << o.console;
    EXPECT_EQ(f.s().clock.FLNEWYEAR, 0);
    EXPECT_NEAR(f.s().metday.TMNR, d.tmnr, 1e-12) << d.dd;
    EXPECT_NEAR(f.s().metday.TAV, d.tav, 1e-12) << d.dd;
  }
  const METDAY& md = f.s().metday;
  EXPECT_DOUBLE_EQ(md.RAD, 13500.0e3);
  EXPECT_DOUBLE_EQ(md.TAVD, 7.0);
  f.day(18, 3);
  EXPECT_NEAR(f.s().metday.GRAI, 0.34, 1e-15);
  EXPECT_EQ(f.m().year.FIRSTD, 74);
  EXPECT_EQ(f.m().year.LASTD, 83);

  for (int dd : {14, 25}) {
    Outcome o = f.day(dd, 3);
    EXPECT_EQ(o.code, EXIT_STOPPED);
    EXPECT_EQ(o.console, "METEO - no meteo data for today available\n");
    EXPECT_EQ(o.log, "");
  }
}

TEST(WeatherFile, EachYearReadsItsOwnFile) {
  Field f;
  struct Year {
    int year;
    const char* name;
  };
  // A file need not begin on 1 January; the last day of 2000 is day 366.
  for (const Year& y : {Year{1995, "WAG.995"}, Year{2000, "WAG.000"}, Year{2003, "WAG.003"}}) {
    f.dir().write(y.name, weather(31, 12, 1000.0 + y.year, 1, 2, 0.5, 1, 0, 0.5, y.year));
    f.s().clock.IYEAR = y.year;
    f.s().clock.FLNEWYEAR = 1;
    Outcome o = f.day(31, 12);
    ASSERT_EQ(o.code, 0) << y.year << o.console;
    EXPECT_DOUBLE_EQ(f.s().metday.RAD, (1000.0 + y.year) * 1000) << y.year;
    EXPECT_EQ(f.m().year.FIRSTD, y.year == 2000 ? 366 : 365);
  }
  // The clock's new year replaces the table.
  f.dir().write("WAG.004", weather(1, 1, 4000.0, 1, 2, 0.5, 1, 0, 0.5, 2004));
  f.s().clock.IYEAR = 2004;
  f.s().clock.FLNEWYEAR = 1;
  ASSERT_EQ(f.day(1, 1).code, 0);
  EXPECT_DOUBLE_EQ(f.s().metday.RAD, 4000.0e3);
  EXPECT_EQ(f.m().year.LASTD, 1);

  f.s().clock.IYEAR = 2005;
  f.s().clock.FLNEWYEAR = 1;
  Outcome o = f.day(1, 1);
  EXPECT_EQ(o.console, "Meteorological data file was not found: VADO stopped!\n");
  EXPECT_EQ(o.log, "VADO can not find the input file\n" + f.dir().folder() + "WAG.005\n");
}

// The second pass of a run goes through the years of the first: the file
// that the table holds for the year is not read again. The year of another
// millennium, which takes the same file, reads it.
TEST(WeatherFile, TheTableOfTheYearIsNotReadAgain) {
  Field f;
  f.dir().write("WAG.003", weather(1, 1, 1000.0, 1, 2, 0.5, 1, 0, 0.5));
  ASSERT_EQ(f.day(1, 1).code, 0);
  f.dir().write("WAG.003", weather(1, 1, 2000.0, 1, 2, 0.5, 1, 0, 0.5));
  f.s().clock.FLNEWYEAR = 1;
  ASSERT_EQ(f.day(1, 1).code, 0);
  EXPECT_DOUBLE_EQ(f.s().metday.RAD, 1000.0e3);
  f.s().clock.IYEAR = 1003;
  f.s().clock.FLNEWYEAR = 1;
  ASSERT_EQ(f.day(1, 1).code, 0);
  EXPECT_DOUBLE_EQ(f.s().metday.RAD, 2000.0e3);
  EXPECT_EQ(f.m().year.YEARTEXT, "1003");
}

TEST(WeatherFile, FaultyFilesStop) {
  std::string year;
  for (int i = 0; i < 367; ++i) year += weather(1, 1, 100, 1, 2, 0.5, 1, 0, 0.5);
  struct Case {
    const char* what;
    std::string text;
    std::string console;
    std::string log;
  };
  const std::string seq = "In meteo file WAG.003     the date of  4/ 1 is not correct!\n";
  const Case cases[] = {
      {"a day left out",
       weather(1, 1, 100, 1, 2, 0.5, 1, 0, 0.5) + weather(2, 1, 100, 1, 2, 0.5, 1, 0, 0.5) +
           weather(4, 1, 100, 1, 2, 0.5, 1, 0, 0.5),
       seq + "First adapt meteo file\n", seq},
      {"a month that does not exist",
       weather(1, 1, 100, 1, 2, 0.5, 1, 0, 0.5) + weather(2, 13, 100, 1, 2, 0.5, 1, 0, 0.5),
       "Check log file\n",
       " Fatal error in file: WAG.003      , the date with day         2 and month        13 is "
       "not a valid date\n"},
      {"more records than a year has", year, "First adapt meteo file\n",
       "In meteo file WAG.003     more than 366 records are given!\n"},
      {"no record at all", "* only a comment\n\n", "First adapt meteo file\n",
       "In meteo file WAG.003     no weather records are given!\n"},
  };
  for (const Case& c : cases) {
    Field f;
    f.dir().write("WAG.003", c.text);
    Outcome o = f.day(1, 1);
    EXPECT_EQ(o.code, EXIT_STOPPED) << c.what;
    EXPECT_EQ(o.console, c.console) << c.what;
    EXPECT_EQ(o.log, c.log) << c.what;
  }
}

TEST(WeatherFile, ARecordShortOfItemsIsAReadError) {
  Field f;
  f.dir().write("WAG.003", "'Wag' 1 1 2003 100.0 1.0 2.0 0.5 1.0 0.0\n'Wag' 2 1 2003 1 2 3 4 5 6 7\n");
  Outcome o = f.day(1, 1);
  EXPECT_EQ(o.code, EXIT_READERROR);
  EXPECT_NE(o.log.find("WAG.003, line 1"), std::string::npos) << o.log;
}

// A whole leap year of real observations: every day is served and every rate
// is finite, with the reference evapotranspiration of the file and with the
// model's own.
TEST(WeatherFile, AWholeLeapYearOfObservations) {
  for (int swetr : {0, 1}) {
    Field f;
    f.dir().write("ST260.000", readFile(std::string(VADO_SOURCE_DIR) + "/examples/weather/ST260.000"));
    f.s().runset.METFIL = "ST260  ";
    f.s().runset.LAT = 52.1;
    f.s().runset.ALT = 2.0;
    f.s().runset.SWETR = swetr;
    f.s().clock.IYEAR = 2000;
    for (int daynr = 1; daynr <= 366; ++daynr) {
      int month, dd;
      NRTODA(2000, daynr, month, dd);
      Outcome o = f.day(dd, month);
      ASSERT_EQ(o.code, 0) << daynr << o.console << o.log;
      const METDAY& md = f.s().metday;
      for (double v : {md.RAD, md.TAV, md.TMNR, md.NRAI, md.PEVA, md.PTRA, md.ATMDEM}) {
        ASSERT_TRUE(std::isfinite(v)) << daynr;
      }
      ASSERT_GE(md.PEVA, 0.0) << daynr;
      ASSERT_EQ(md.PTRA, 1e-10) << daynr;
    }
  }
}

// The bounds of a weather value hold for every observation of the station
// series that comes with the model, 1990 to 2019.
TEST(WeatherFile, TheWholeStationSeriesLiesWithinTheBounds) {
  for (int year = 1990; year <= 2019; ++year) {
    SCOPED_TRACE(year);
    Field f;
    const std::string name = "ST260." + yearText(year).substr(1);
    f.dir().write(name, readFile(std::string(VADO_SOURCE_DIR) + "/examples/weather/" + name));
    f.s().runset.METFIL = "ST260  ";
    f.s().clock.IYEAR = year;
    Outcome o = f.day(1, 1);
    EXPECT_EQ(o.code, 0) << o.console << o.log;
  }
}

// ---------------------------------------------------------------- missing values

TEST(Meteo, MissingValuesStopInTheirOrder) {
  struct W {
    double rad = 15000, tmin = 5, tmax = 15, hum = 1.0, wind = 2.0, rain = 1.0, etref = 2.0;
  };
  struct Context {
    int SWETR = 1, IPASS = 2, SWSHF = 0;
    int croptype = 0;  // 0: bare soil
    int IDEV = 1;
  };
  struct Case {
    const char* what;
    W w;
    Context c;
    const char* log;   // after the date; nullptr: the day passes
    const char* stop;  // after "METEO input error - "
  };
  const char* FIVE = " - RAD,TMN,TMX,HUM  or WIN missing";
  const char* FIVESTOP = "RAD,TMN,TMX,HUM or WIN missing";
  const Case cases[] = {
      {"rain missing, ETref given", {.rain = -99.9}, {}, " - RAI missing", "RAI missing"},
      {"rain and wind missing: the first test reports", {.wind = -99.9, .rain = -99.9}, {.SWETR = 0},
       " - RAI missing", "RAI missing"},
      {"own ETref, wind missing", {.wind = -99.9}, {.SWETR = 0}, FIVE, FIVESTOP},
      {"own ETref needs no ETref", {.etref = -99.9}, {.SWETR = 0}, nullptr, nullptr},
      {"ETref and humidity missing", {.hum = -99.9, .etref = -99.9}, {}, FIVE, FIVESTOP},
      {"ETref given, humidity missing", {.hum = -99.9}, {}, nullptr, nullptr},
      {"numerical heat flow on bare soil", {.tmax = -99.9}, {.SWSHF = 2}, "- TMN or TMX missing",
       "TMN or TMX missing"},
      {"numerical heat flow under a crop of fixed length", {.tmin = -99.9},
       {.SWSHF = 2, .croptype = 1}, "- TMN or TMX missing", "TMN or TMX missing"},
      {"no heat flow in the potential pass", {.tmin = -99.9}, {.IPASS = 1, .SWSHF = 2}, nullptr,
       nullptr},
      {"crop of fixed length, analytical heat flow", {.tmin = -99.9}, {.SWSHF = 1, .croptype = 1},
       nullptr, nullptr},
      {"crop by temperature sums", {.tmax = -99.9}, {.croptype = 1, .IDEV = 2},
       "- TMN or TMX missing", "TMN or TMX missing"},
      {"detailed crop", {.tmax = -99.9}, {.IPASS = 1, .croptype = 2}, "- TMN or TMX missing",
       "TMN or TMX missing"},
      {"detailed crop without radiation", {.rad = -99.9}, {.croptype = 2}, " - RAD missing",
       "RAD missing"},
      {"grass without radiation", {.rad = -99.9}, {.croptype = 3}, " - RAD missing", "RAD missing"},
      {"simple crop without radiation", {.rad = -99.9}, {.croptype = 1}, nullptr, nullptr},
      {"negative ETref", {.etref = -5.0}, {}, "- ETRef missing", "ETRef missing"},
      {"radiation beyond 99999 kJ", {.rad = 100000.0}, {.SWETR = 0}, "- RAD missing", "RAD missing"},
  };
  for (const Case& c : cases) {
    Field f;
    f.dir().write("WAG.003", weather(4, 3, 15000, 5, 15, 1, 2, 1, 2) +
                                 weather(5, 3, c.w.rad, c.w.tmin, c.w.tmax, c.w.hum, c.w.wind,
                                         c.w.rain, c.w.etref));
    f.s().runset.SWETR = c.c.SWETR;
    f.s().clock.IPASS = c.c.IPASS;
    f.s().SWSHF = c.c.SWSHF;
    f.s().cropsoil.IDEV = c.c.IDEV;
    f.s().cropsoil.SWCF = 1;
    f.s().cropsoil.CF = 1.0;
    if (c.c.croptype != 0) f.crop(c.c.croptype);
    Outcome o = f.day(5, 3);
    if (c.log == nullptr) {
      EXPECT_EQ(o.code, 0) << c.what << o.console;
      continue;
    }
    EXPECT_EQ(o.code, EXIT_STOPPED) << c.what;
    EXPECT_EQ(o.log, std::string(" 5/03/2003") + c.log + "\n") << c.what;
    EXPECT_EQ(o.console, std::string("METEO input error - ") + c.stop + "\n") << c.what;
  }
}

// ---------------------------------------------------------------- interception

TEST(Interception, SharesTheInterceptedWater) {
  double intc, nrai, nird;
  // 10 mm of rain on a closed canopy of LAI 3 with COFAB 2.5 mm.
  INTERCEPTION(1.0, 0.0, 0, 3.0, 2.5, intc, nrai, nird);
  EXPECT_NEAR(intc, 3.0 / 7, 1e-15);
  EXPECT_NEAR(nrai, 4.0 / 7, 1e-15);
  EXPECT_EQ(nird, 0.0);
  // Sprinkling: 25 mm on LAI 4 with COFAB 1 intercepts 10/29 cm, shared in
  // proportion to rain and irrigation.
  INTERCEPTION(0.5, 2.0, 0, 4.0, 1.0, intc, nrai, nird);
  EXPECT_NEAR(intc, 10.0 / 29, 1e-15);
  EXPECT_NEAR(nrai, 0.5 - 2.0 / 29, 1e-15);
  EXPECT_NEAR(nird, 2.0 - 8.0 / 29, 1e-15);
  // Surface irrigation passes the canopy: only the 5 mm of rain counts.
  INTERCEPTION(0.5, 2.0, 1, 4.0, 1.0, intc, nrai, nird);
  EXPECT_NEAR(intc, 2.0 / 9, 1e-15);
  EXPECT_NEAR(nrai, 0.5 - 2.0 / 9, 1e-15);
  EXPECT_EQ(nird, 2.0);
  // No canopy, no interception coefficient.
  for (auto [lai, cofab] : {std::pair{0.0009, 2.5}, std::pair{3.0, 0.0}}) {
    INTERCEPTION(1.0, 0.5, 0, lai, cofab, intc, nrai, nird);
    EXPECT_EQ(intc, 0.0);
    EXPECT_EQ(nrai, 1.0);
    EXPECT_EQ(nird, 0.5);
  }
  // A trace is kept for the wet canopy but leaves the water as it is.
  INTERCEPTION(0.0005, 0.0, 0, 3.0, 2.5, intc, nrai, nird);
  EXPECT_GT(intc, 0.0);
  EXPECT_EQ(nrai, 0.0005);
}

TEST(Interception, GrossWaterIsNetWaterPlusInterception) {
  for (double grai : {0.0, 0.05, 0.3, 2.0}) {
    for (double gird : {0.0, 0.1, 1.5}) {
      for (double lai : {0.5, 2.0, 6.0}) {
        for (double cofab : {0.1, 1.0}) {
          for (int isuas : {0, 1}) {
            double intc, nrai, nird;
            INTERCEPTION(grai, gird, isuas, lai, cofab, intc, nrai, nird);
            if (intc < 0.001) intc = 0.0;  // a trace does not take water
            EXPECT_NEAR(grai + gird, nrai + nird + intc, 1e-14);
            EXPECT_GE(nrai, 0.0);
            EXPECT_GE(nird, 0.0);
            if (isuas == 1) {
              EXPECT_EQ(nird, gird);
            }
          }
        }
      }
    }
  }
}

// ---------------------------------------------------------------- potential rates

// With the reference evapotranspiration of the file every rate has a closed
// form.
TEST(Meteo, PotentialRatesFromTheFile) {
  struct Case {
    const char* what;
    int croptype;  // 0 bare soil
    int SWCF;
    double CF, LAI, KDIF, KDIR, COFAB;
    int SWCFBS;
    double CFBS;
    int SWGC;
    double SCF, rain, etref;
    double ATMDEM, PEVA, PTRA;
  };
  const double e09 = std::exp(-0.9), e3 = std::exp(-3.0);
  const Case cases[] = {
      {"bare soil", 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 4, 0, 0.4, 1e-10},
      {"bare soil with a soil factor", 0, 1, 0, 0, 0, 0, 0, 1, 1.2, 1, 0, 0, 4, 0, 0.48, 1e-10},
      {"crop factor", 2, 1, 1.1, 2, 0.6, 0.75, 0, 0, 0, 1, 0, 0, 4, 0.44, e09 * 0.4,
       (4.4 - e09 * 4) / 10},
      {"crop height", 2, 2, 50, 2, 0.6, 0.75, 0, 0, 0, 1, 0, 0, 4, 0.4, e09 * 0.4, (4 - e09 * 4) / 10},
      {"soil factor under a crop scales the file's rate", 2, 1, 1.1, 2, 0.6, 0.75, 0, 1, 0.9, 1, 0,
       0, 4, 0.44, e09 * 0.36, (4.4 - e09 * 3.6) / 10},
      {"soil cover of a simple crop", 1, 1, 1, 1.2, 0.6, 0.75, 0, 0, 0, 2, 0.4, 0, 4, 0.4, 0.24, 0.16},
      {"partly wet canopy", 2, 1, 1, 3, 1, 1, 2.5, 0, 0, 1, 0, 10, 8, 0.8, e3 * 0.8,
       (13.0 / 28 * 8 - e3 * 8) / 10},
      {"wet canopy all day", 2, 1, 1, 3, 1, 1, 2.5, 0, 0, 1, 0, 10, 4, 0.4, e3 * 0.4, 1e-10},
      {"partly wet soil-cover crop", 1, 1, 1, 1.5, 1, 1, 2.5, 0, 0, 2, 0.5, 10, 8, 0.8,
       41.0 / 56 * 0.5 * 0.8, 41.0 / 56 * 0.5 * 0.8},
  };
  for (const Case& c : cases) {
    Field f;
    f.dir().write("WAG.003", weather(5, 3, 15000, 5, 15, 1, 2, c.rain, c.etref));
    CROPSOIL& cs = f.s().cropsoil;
    cs.SWCF = c.SWCF;
    cs.CF = c.CF;
    cs.LAI = c.LAI;
    cs.KDIF = c.KDIF;
    cs.KDIR = c.KDIR;
    cs.COFAB = c.COFAB;
    cs.SWGC = c.SWGC;
    cs.SCF = c.SCF;
    cs.IDEV = 1;
    f.s().profil.SWCFBS = c.SWCFBS;
    f.s().profil.CFBS = c.CFBS;
    if (c.croptype != 0) f.crop(c.croptype);
    Outcome o = f.day(5, 3);
    ASSERT_EQ(o.code, 0) << c.what << o.console;
    const METDAY& md = f.s().metday;
    EXPECT_NEAR(md.ATMDEM, c.ATMDEM, 1e-14) << c.what;
    EXPECT_NEAR(md.PEVA, c.PEVA, 1e-14) << c.what;
    EXPECT_NEAR(md.PTRA, c.PTRA, 1e-14) << c.what;
    EXPECT_GT(md.PTRA, 0.0) << c.what;
  }
}

// The worked summer day of 50.8 N, 100 m (6 July), with the model's own
// reference evapotranspiration: bare soil 4.4154, dry canopy 3.7957 mm/d.
TEST(Meteo, PotentialRatesOfTheModel) {
  struct Case {
    const char* what;
    int croptype;
    double CF;
    int SWCFBS;
    double CFBS;
    double ATMDEM, PEVA;
  };
  const Case cases[] = {
      {"bare soil", 0, 0, 0, 0, 0.0, 0.44154},
      {"bare soil with a soil factor", 0, 0, 1, 0.8, 0.0, 0.8 * 0.44154},
      {"reference crop", 2, 1.0, 0, 0, 0.37957, 0.44154},
      // Under a crop the soil's demand follows the dry canopy.
      {"crop factor and soil factor", 2, 1.2, 1, 0.8, 1.2 * 0.37957, 0.8 * 1.2 * 0.37957},
  };
  for (const Case& c : cases) {
    Field f;
    f.dir().write("WAG.003", weather(6, 7, 22070, 11.9, 21.9, 1.409, 2.078, 0, -99.9));
    f.s().runset.SWETR = 0;
    f.s().runset.LAT = 50.8;
    f.s().runset.ALT = 100.0;
    f.s().cropsoil.RSC = 70.0;
    f.s().cropsoil.SWCF = 1;
    f.s().cropsoil.CF = c.CF;
    f.s().profil.SWCFBS = c.SWCFBS;
    f.s().profil.CFBS = c.CFBS;
    if (c.croptype != 0) f.crop(c.croptype);
    Outcome o = f.day(6, 7);
    ASSERT_EQ(o.code, 0) << c.what << o.console;
    EXPECT_NEAR(f.s().metday.ATMDEM, c.ATMDEM, 1e-4) << c.what;
    EXPECT_NEAR(f.s().metday.PEVA, c.PEVA, 1e-4) << c.what;
  }
}

// The rates of a day follow every input that changed since the day was last
// computed (the full pass asks again for the days of the potential pass),
// checked against PENMON of the day's own inputs: a canopy resistance that
// changes and changes back, a taller crop, the crop gone, and the same day
// number in another year's weather.
TEST(Meteo, RatesFollowTheirInputsWhenADayComesAgain) {
  Field f;
  f.dir().write("WAG.003", weather(6, 7, 22070, 11.9, 21.9, 1.409, 2.08, 0, -99.9));
  f.dir().write("WAG.005", weather(6, 7, 9000, 8.0, 15.0, 0.9, 4.5, 0, -99.9, 2005));
  VadoState& s = f.s();
  s.runset.SWETR = 0;
  s.runset.LAT = 50.8;
  s.runset.ALT = 100.0;
  s.cropsoil.SWCF = 2;  // by height: the dry canopy's rate unscaled
  f.crop(2);
  const double A = 0.4885 - sp(0.0052) * 50.8, B = 0.1563 + sp(0.0074) * 50.8;
  auto expectRates = [&](double rad, double tmin, double tmax, double hum, double wind, const char* what) {
    double etsoil = 0, etdry = 0, etwet = 0;
    PENMON(DATONR(s.clock.IYEAR, 7, 6), 50.8, 100.0, A, B, 0.15, 0.23, rad * 1000.0, (tmin + tmax) / 2.0, hum,
           wind, s.cropsoil.RSC, etsoil, etdry, etwet, s.cropsoil.SWCF, s.cropsoil.CF, s.cropcal.CROPSTAT);
    Outcome o = f.day(6, 7);
    ASSERT_EQ(o.code, 0) << what << o.console;
    if (s.cropcal.CROPSTAT == 2) {
      EXPECT_EQ(s.metday.ATMDEM, etdry / 10.0) << what;
    } else {
      EXPECT_EQ(s.metday.ATMDEM, 0.0) << what;
    }
    EXPECT_EQ(s.metday.PEVA, std::max(0.0, std::exp(-s.cropsoil.KDIF * s.cropsoil.KDIR * s.cropsoil.LAI) * etsoil) / 10.0)
        << what;
  };
  struct Step {
    const char* what;
    double RSC, CF;
    int CROPSTAT;
  };
  const Step steps[] = {{"first", 70, 50, 2},
                        {"resistance 200", 200, 50, 2},
                        {"resistance 70 again", 70, 50, 2},
                        {"crop of 150 cm", 70, 150, 2},
                        {"bare soil", 70, 150, 1}};
  for (const Step& step : steps) {
    s.cropsoil.RSC = step.RSC;
    s.cropsoil.CF = step.CF;
    s.cropcal.CROPSTAT = step.CROPSTAT;
    expectRates(22070, 11.9, 21.9, 1.409, 2.08, step.what);
  }
  s.clock.IYEAR = 2005;
  s.clock.FLNEWYEAR = 1;
  expectRates(9000, 8.0, 15.0, 0.9, 4.5, "another year");
}

// A clear winter day at Alice Springs (23.8 S, 546 m), 15 July (day 196):
// 15915 kJ/m2 of 23.065 MJ/m2 at the top of the atmosphere. The Angstrom
// coefficients of 23.8 degrees from the equator (A 0.3647, B 0.3324) give a
// relative sunshine of 0.978, so a net long-wave loss of 7.34 MJ/m2/d; by
// hand from the Penman-Monteith terms (TAV 12 C, 0.6 kPa, 2 m/s, the 12 cm
// reference crop, RSC 70 s/m) the dry canopy transpires 0.871 mm/d by
// radiation and 1.998 mm/d by the air's dryness, 2.869 mm/d. Coefficients
// of the signed latitude would count the day as overcast (n/N 0, 4.04 mm/d).
TEST(Meteo, SouthernLatitudesSeeTheirClearDays) {
  Field f;
  f.dir().write("WAG.003", weather(15, 7, 15915, 4.0, 20.0, 0.6, 2.0, 0, -99.9));
  f.s().runset.SWETR = 0;
  f.s().runset.LAT = -23.8;
  f.s().runset.ALT = 546.0;
  f.s().cropsoil.RSC = 70.0;
  f.s().cropsoil.SWCF = 1;
  f.s().cropsoil.CF = 1.0;
  f.crop(2);
  Outcome o = f.day(15, 7);
  ASSERT_EQ(o.code, 0) << o.console;
  EXPECT_NEAR(f.s().metday.ATMDEM, 0.2869, 0.01 * 0.2869);
}
