/*
 * Tests how the clock's first call reads crop calendar files into the calendar of each run, and
 * how the clock then moves crops through emergence, growth and end day by day. The file tests
 * build a state with calendarRuns, place a calendar in a temporary folder and let firstCall run
 * TASKINIT, which returns exit code, console and log for comparison. The day tests go on from
 * TASKINIT, repeating TASKRATE until the day ends and then calling TASKDAY, until the run ends.
 * State and timer are shared between these calls, so TASKINIT must come first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/tempdir.h"
#include "runcontrol/dates.h"
#include "runcontrol/filenames.h"
#include "runcontrol/modules.h"
#include "runcontrol/stop.h"
#include "runcontrol/timer.h"
#include "runcontrol/units.h"

using namespace vado;

namespace {

// Takes day, month, year, the reverse of DATONR's order. The result holds a day number and a year:
// date(1, 6, 2001) is day 152 of 2001.
DAYDATE date(int d, int m, int y) { return {DATONR(y, m, d), y}; }

// FMAY 4 from 1 January 2001: the base year of the first run is 2000.
std::unique_ptr<VadoState> calendarRuns(const TempDir& dir, std::vector<std::string> calfil,
                                        int flcont) {
  auto s = std::make_unique<VadoState>();
  RUNSET& r = s->runset;
  r.PATH = dir.folder();
  r.FMAY = 4;
  r.SSDNR = 1, r.SSYEAR = 2001;
  r.ESDNR = 365, r.ESYEAR = 2003;
  r.FLCONT = flcont;
  r.FLRDCAL = 1;
  // The length of `calfil` decides the number of runs, so a blank entry still counts as a run.
  r.NRUN = static_cast<int>(calfil.size());
  // SUBRUNS counts from 1 and `calfil` from 0. Names are padded with blanks to 8 columns.
  for (int run = 1; run <= r.NRUN; ++run) r.SUBRUNS[run].CALFIL = fixedText(calfil[run - 1], 8);
  s->profil.DTMIN = s->profil.DTMAX = 0.5;
  return s;
}

// `code` is 0 when the call came through and otherwise the exit code of the stop. `log` is read
// back from disk after the units are closed.
struct Outcome {
  int code;
  std::string console, log;
};

// The clock's first call, which reads the calendars, in `dir` with the log open.
Outcome firstCall(const TempDir& dir, VadoState& s, Timer& timer) {
  // Must come before the log is opened: the log has no path, and dir.read looks for it in this
  // folder.
  InFolder here(dir.path());
  const int logf = FINDUNIT(90);
  openOutput(logf, "VADO207d.LOG", "UNKNOWN");
  registerLog(logf);
  s.outset.LOGF = logf;
  s.clock.IRUN = 1;
  s.clock.IPASS = 1;
  testing::internal::CaptureStdout();
  // A stop inside the call comes back as an exit code instead of ending the test program. The
  // check for open units runs only when TIMER returns, since a stop skips the rest of the lambda.
  int code = runProtected([&] {
    timer.TIMER(TASKINIT, s);
    for (int u = 0; u < MAXUNIT; ++u) {
      if (u != logf) {
        EXPECT_FALSE(isOpen(u)) << "unit " << u << " left open";
      }
    }
  });
  // Ends the capture begun above. It has to be reached on every path, because GoogleTest allows
  // one stdout capture at a time.
  std::string console = testing::internal::GetCapturedStdout();
  registerLog(-1);
  // Closes the log before it is read back below, and also the units that a stop left open.
  closeAll();
  return {code, console, dir.read("VADO207d.LOG")};
}

// copy_file throws when the fixture is missing or `as` already exists, so each case needs its own
// fresh folder.
void copyFixture(const TempDir& dir, const std::string& name, const std::string& as) {
  std::filesystem::copy_file(std::string(VADO_SOURCE_DIR) + "/tests/runcontrol/data/" + name,
                             dir.path() / as);
}

}  // namespace

TEST(CropCalendarFile, RowsNamesTypesAndDatesOfEachRun) {
  // Runs 1 and 2 share one calendar file, run 3 has none.
  struct Case {
    // With 1 the runs follow each other, so run 2's dates lie a year after run 1's. With 0 both
    // runs get the same years.
    int flcont;
    int run2Offset;  // years added to run 2's dates
  } cases[] = {{1, 1}, {0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.flcont);
    TempDir dir;
    // The runs ask for CALENDAR, so this spelling also checks that the case of the file name does
    // not matter.
    copyFixture(dir, "calendar.cal", "Calendar.CAL");
    auto s = calendarRuns(dir, {"CALENDAR", "CALENDAR", ""}, k.flcont);
    Timer timer;
    Outcome out = firstCall(dir, *s, timer);
    ASSERT_EQ(out.code, 0) << out.console;
    EXPECT_EQ(s->runset.FLRDCAL, 0);
    EXPECT_EQ(timer.NCROP[1], 3);
    EXPECT_EQ(timer.NCROP[2], 3);
    EXPECT_EQ(timer.NCROP[3], 0);

    const CROPCAL& cal = s->cropcal;
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE(run);
      // The calendar year in which the run's agricultural year begins. With FLCONT 1, run 2 has y
      // = 2001: its first crop emerges on 15 May 2001 and its second ends on 28 February 2002.
      const int y = 2000 + (run == 2 ? k.run2Offset : 0);
      EXPECT_EQ(cal.CRPFIL(1, run), "POTATO  ");
      EXPECT_EQ(cal.CRPFIL(2, run), "GRASS   ");
      EXPECT_EQ(cal.CRPFIL(3, run), "wheat   ");
      EXPECT_EQ(cal.CAPFIL(1, run), "SCHED   ");
      EXPECT_EQ(cal.CAPFIL(2, run), "        ");
      EXPECT_EQ(cal.CAPFIL(3, run), "        ");
      // CROPTYPE is indexed by run and then crop, while the accessors around it take crop first
      // and then run.
      EXPECT_EQ(cal.CROPTYPE[run][1], 2);
      EXPECT_EQ(cal.CROPTYPE[run][2], 3);
      EXPECT_EQ(cal.CROPTYPE[run][3], 1);
      // Months before April fall in the second calendar year of the
      // agricultural year; each date by its own month.
      EXPECT_EQ(cal.EMERGENCE(1, run), date(15, 5, y));
      EXPECT_EQ(cal.ENDCROP(1, run), date(20, 9, y));
      EXPECT_EQ(cal.STARTSCH(1, run), date(1, 6, y));
      EXPECT_EQ(cal.EMERGENCE(2, run), date(25, 9, y));
      EXPECT_EQ(cal.ENDCROP(2, run), date(28, 2, y + 1));
      EXPECT_EQ(cal.STARTSCH(2, run), date(15, 3, y + 1));
      EXPECT_EQ(cal.EMERGENCE(3, run), date(10, 3, y + 1));
      EXPECT_EQ(cal.ENDCROP(3, run), date(20, 3, y + 1));
      EXPECT_EQ(cal.STARTSCH(3, run), date(1, 1, y + 1));
    }
    // No crop emerges on 1 January 2001: the pass starts bare.
    EXPECT_EQ(cal.ICROP, 0);
    // Crop 2 of run 1 spans this day, from 25 September 2000 to 28 February 2001, and still is not
    // taken up: a crop enters on its emergence day, not by being between its dates.
    EXPECT_EQ(cal.CROPSTAT, 1);
  }
}

TEST(CropCalendarFile, FaultyFilesStopTheModel) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    // 1 is a stop with a message of the model's own, 2 a record that could not be read.
    int code;
    // An @ in the log text stands for the temporary folder, which is known only when the case
    // runs.
    std::string console, log;
  } cases[] = {
      {"missing", nullptr, 1, "The .CAL file was not found: VADO stopped !\n",
       "VADO can not find the input file\n@CROPS.CAL\n"},
      {"no row", "* CRPFIL Type CAPFIL\n\n* End of table\n", 1, "Check log file\n",
       " Fatal error in file: CROPS.CAL    , no crop found in the crop calendar\n"},
      {"four rows",
       "'A' 1 '' 1 5 2 5 3 5\n'B' 1 '' 1 6 2 6 3 6\n'C' 1 '' 1 7 2 7 3 7\n'D' 1 '' 1 8 2 8 3 8\n",
       1, "Check log file\n",
       " Fatal error in file: CROPS.CAL    , more than 3 crops in the crop calendar\n"},
      {"bad month", "'A' 1 '' 1 13 2 5 3 5\n", 1, "Check log file\n",
       " Fatal error in file: CROPS.CAL    , the date with day         1 and month        13"
       " is not a valid date\n"},
      {"row cut short by the end of the file", "* crops\n'A' 1 '' 1 5 2 5\n", 2, "", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TempDir dir;
    if (k.text != nullptr) dir.write("CROPS.CAL", k.text);
    auto s = calendarRuns(dir, {"CROPS"}, 0);
    Timer timer;
    Outcome out = firstCall(dir, *s, timer);
    EXPECT_EQ(out.code, k.code);
    if (k.code == 2) {
      EXPECT_NE(out.log.find("CROPS.CAL, line 2"), std::string::npos) << out.log;
      continue;
    }
    std::string log = k.log;
    // The other messages hold no @, and replace would throw on the npos that find returns for
    // them.
    if (log.find('@') != std::string::npos) log.replace(log.find('@'), 1, dir.folder());
    EXPECT_EQ(out.console, k.console);
    EXPECT_EQ(out.log, log);
  }
}

TEST(CropCalendarFile, ScalingRunsShareRunOnesCalendarAndNumberTheirOutput) {
  struct Case {
    const char* outfil;
    // Run number and the name expected for it. The first six columns are kept and right-justified,
    // and the number fills the last two: LONGNAME gives LONGNA1 and LONGNA12, and OUT moves right
    // so that its number follows it directly.
    std::vector<std::pair<int, std::string>> names;
  } cases[] = {
      {"RESULT", {{1, "RESULT1 "}, {3, "RESULT3 "}, {12, "RESULT12"}}},
      {" OUT", {{1, "   OUT1 "}, {3, "   OUT3 "}, {12, "   OUT12"}}},
      {"LONGNAME", {{1, "LONGNA1 "}, {12, "LONGNA12"}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.outfil);
    TempDir dir;
    copyFixture(dir, "calendar.cal", "CALENDAR.CAL");
    // Only run 1's calendar is read: run 2 names a file that does not exist.
    auto s = calendarRuns(dir, {"CALENDAR", "NOFILE"}, 0);
    s->profil.SWSCAL = 1;
    // Replaces the 2 that calendarRuns took from its list of names.
    s->runset.NRUN = 12;  // the number of scaling runs
    SUBRUN& first = s->runset.SUBRUNS[1];
    first.IRGFIL = "IRRI    ", first.BBCFIL = "BOTTOM  ", first.DRFIL = "DRAIN   ";
    first.OUTFIL = fixedText(k.outfil, 8);
    // A name of run 3's own, which must give way to run 1's: the loop below expects IRRI in all
    // twelve rows.
    s->runset.SUBRUNS[3].IRGFIL = "OTHER   ";
    Timer timer;
    Outcome out = firstCall(dir, *s, timer);
    // Code 0 also shows that NOFILE.CAL was not looked for, since a missing calendar stops with
    // code 1.
    ASSERT_EQ(out.code, 0) << out.console;
    for (const auto& [run, name] : k.names) EXPECT_EQ(s->runset.SUBRUNS[run].OUTFIL, name) << run;
    for (int run = 1; run <= 12; ++run) {
      const SUBRUN& row = s->runset.SUBRUNS[run];
      EXPECT_EQ(row.IRGFIL, "IRRI    ");
      EXPECT_EQ(row.BBCFIL, "BOTTOM  ");
      EXPECT_EQ(row.DRFIL, "DRAIN   ");
      EXPECT_EQ(timer.NCROP[run], 3);
      EXPECT_EQ(s->cropcal.EMERGENCE(2, run), date(25, 9, 2000));
      EXPECT_EQ(s->cropcal.CRPFIL(3, run), "wheat   ");
      EXPECT_EQ(s->cropcal.CROPTYPE[run][1], 2);
    }
    EXPECT_EQ(s->runset.SUBRUNS[2].CALFIL, "NOFILE  ");
    // Run 13 lies just past the last scaling run and must stay blank.
    EXPECT_EQ(s->runset.SUBRUNS[13].OUTFIL, "        ");
  }
  // The blanks around a numbered name vanish when the full file name is built.
  EXPECT_EQ(fullFileName("data/", "   OUT1 ", ".WBA"), "data/OUT1.WBA");
}

TEST(CropCalendarDays, CropsEmergeEndAndScheduleDayByDay) {
  // January 2001 with three crops (days of January):
  //   1: emerges on the first day, scheduling from the same day, ended by its
  //      model on day 5;
  //   2: emerges on day 8, scheduling start on day 7, before it emerged;
  //   3: emerges on day 12 while crop 2 still grows, ended on day 15,
  //      scheduling start on day 20, after its end.
  auto s = std::make_unique<VadoState>();
  RUNSET& r = s->runset;
  r.FMAY = 1;
  r.SSDNR = 1, r.SSYEAR = 2001;
  // The run lies wholly in January, so day numbers equal days of the month and 25 rows are
  // expected.
  r.ESDNR = 25, r.ESYEAR = 2001;
  r.NRUN = 1;
  s->profil.DTMIN = s->profil.DTMAX = 0.5;
  CROPCAL& cal = s->cropcal;
  // ENDCROP is left unset: the crops here end by the report of the crop model alone.
  const int emergence[] = {1, 8, 12}, schedule[] = {1, 7, 20};
  for (int k = 1; k <= 3; ++k) {
    cal.EMERGENCE(k, 1) = date(emergence[k - 1], 1, 2001);
    cal.STARTSCH(k, 1) = date(schedule[k - 1], 1, 2001);
    cal.CROPTYPE[1][k] = 1;
  }
  Timer timer;
  // Set by hand, as no calendar file is read here that would count the crops.
  timer.NCROP[1] = 3;

  using Day = std::tuple<int, int, int, int>;  // ICROP, CROPSTAT, SCHEDSTAT, DAYCRP
  // Crop 3 takes over from a crop still on the field, so DAYCRP runs on from 4 to 5 instead of
  // starting at 1. Crop 2 never gets SCHEDSTAT 2, because ICROP was still 1 when its start day 7
  // passed. Crop 3 does get it on day 20, after its end, because ICROP is still 3.
  std::vector<Day> expected = {
      {1, 2, 2, 1}, {1, 2, 2, 2}, {1, 2, 2, 3}, {1, 2, 2, 4}, {1, 2, 2, 5},  // 1-5
      {1, 1, 1, 0}, {1, 1, 1, 0},                                            // 6-7
      {2, 2, 1, 1}, {2, 2, 1, 2}, {2, 2, 1, 3}, {2, 2, 1, 4},                // 8-11
      {3, 2, 1, 5}, {3, 2, 1, 6}, {3, 2, 1, 7}, {3, 2, 1, 8},                // 12-15
      {3, 1, 1, 0}, {3, 1, 1, 0}, {3, 1, 1, 0}, {3, 1, 1, 0},                // 16-19
      {3, 1, 2, 0}, {3, 1, 2, 0}, {3, 1, 2, 0}, {3, 1, 2, 0}, {3, 1, 2, 0}, {3, 1, 2, 0},
  };
  // The second pass must repeat the first exactly, which fails if TASKINIT leaves anything behind
  // from the pass before.
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    CLOCK& c = s->clock;
    c.IRUN = 1;
    c.IPASS = pass;
    cal.FLCROPINIT = 1;  // the crop of the last pass was still on the field
    cal.CROPEND = 1;
    timer.TIMER(TASKINIT, *s);
    EXPECT_EQ(cal.CROPEND, 0);
    std::vector<Day> days;
    std::vector<int> started;
    while (c.FLRUNEND == 0) {
      days.emplace_back(cal.ICROP, cal.CROPSTAT, cal.SCHEDSTAT, cal.DAYCRP);
      // The test plays the crop model here and marks the crop as initialised. The clock has to
      // clear the flag for a later crop: it does so for crop 2 on day 8, but not for crop 3, which
      // follows without bare soil between.
      if (cal.FLCROPINIT == 0 && cal.CROPSTAT == 2) {
        cal.FLCROPINIT = 1;
        started.push_back(c.DAYNR);
      }
      // Set after the day was recorded, so day 5 still counts as cropped and day 6 is the first
      // bare one. ICROP keeps its number until the next crop emerges.
      if (c.DAYNR == 5 || c.DAYNR == 15) cal.CROPEND = 2;  // the crop model's report
      while (c.FLDAYEND == 0) timer.TIMER(TASKRATE, *s);
      timer.TIMER(TASKDAY, *s);
    }
    // Comparing whole vectors also checks that the run lasted exactly 25 days.
    EXPECT_EQ(days, expected);
    EXPECT_EQ(started, (std::vector<int>{1, 8}));
  }
}

TEST(CropCalendarDays, ARunWithoutCalendarStaysBare) {
  TempDir dir;
  auto s = calendarRuns(dir, {""}, 0);
  // The end lies past 1 April on purpose, so that the agricultural year ends the run and not the
  // end date.
  s->runset.ESDNR = 200, s->runset.ESYEAR = 2001;
  Timer timer;
  // A blank name opens no file (".CAL" alone does not exist either).
  Outcome out = firstCall(dir, *s, timer);
  ASSERT_EQ(out.code, 0) << out.console;
  EXPECT_EQ(timer.NCROP[1], 0);
  CLOCK& c = s->clock;
  // firstCall has already done TASKINIT, so the loop starts with the first day.
  while (c.FLRUNEND == 0) {
    ASSERT_EQ(s->cropcal.CROPSTAT, 1);
    ASSERT_EQ(s->cropcal.ICROP, 0);
    while (c.FLDAYEND == 0) timer.TIMER(TASKRATE, *s);
    timer.TIMER(TASKDAY, *s);
  }
  // January to March 2001 have 31 + 28 + 31 = 90 days, so the clock stands on the first day after
  // the run.
  EXPECT_EQ(c.DAYNR, 91);  // ended at 1 April
}
