/*
 * Feeds RDKEY whole key files and checks the RUNSET and OUTSET it fills, the exit code, the
 * console text and the log. readKey writes the text to a folder of its own, runs the reader there
 * through runReader and hands back records and outcome together in a Key. Two fixtures give the
 * base texts; variants come from swapping or deleting lines with withLine. Expected messages are
 * compared to the character, so blanks in them count.
 */
#include "runcontrol/rdkey.h"

#include <gtest/gtest.h>

#include <memory>

#include "reader_run.h"
#include "runcontrol/dates.h"

using namespace vado;
using readertest::fixture;
using readertest::Outcome;
using readertest::withLine;

namespace {

// The records are large; each case gets fresh ones.
struct Key {
  std::unique_ptr<RUNSET> run = std::make_unique<RUNSET>();
  std::unique_ptr<OUTSET> out = std::make_unique<OUTSET>();
  Outcome outcome;
};

// RDKEY is given no file name, so fileName changes only what the file is called on disk. The log
// has been copied into the outcome before dir goes out of scope.
Key readKey(const std::string& text, const std::string& fileName = "VADO.KEY") {
  TempDir dir;
  dir.write(fileName, text);
  Key k;
  k.outcome = readertest::runReader(dir, [&] { RDKEY(readertest::LOG, *k.run, *k.out); });
  return k;
}

// Drops the closing line end, then returns what follows the last one left: "a\nb\n" gives "b".
// With a single line rfind finds nothing and npos + 1 wraps to 0, so the whole line comes back.
// Text without a closing line end would lose its last character.
std::string lastLine(const std::string& console) {
  std::string s = console.substr(0, console.size() - 1);
  return s.substr(s.rfind('\n') + 1);
}

}  // namespace

TEST(Rdkey, ReadsEveryBlockInUse) {
  Key k = readKey(fixture("key_on.key"));
  ASSERT_EQ(k.outcome.code, 0) << k.outcome.console;
  const RUNSET& r = *k.run;
  const OUTSET& o = *k.out;
  EXPECT_EQ(r.PROJECT, "CLAYLOAM");
  EXPECT_EQ(r.PATH, "C:/vado/data/");
  // STATUS and METFIL are 7 characters wide, the other names 8, filled up with blanks that count
  // in the comparison; PATH is not padded.
  EXPECT_EQ(o.STATUS, "NEW    ");
  EXPECT_EQ(o.SWSCRE, 1);
  EXPECT_EQ(r.SSDNR, 1);
  EXPECT_EQ(r.SSYEAR, 2000);
  EXPECT_EQ(r.ESDNR, 365);
  EXPECT_EQ(r.ESYEAR, 2001);
  EXPECT_EQ(r.FMAY, 1);
  EXPECT_EQ(r.FLCONT, 1);
  EXPECT_EQ(o.PERIOD, 10);
  EXPECT_EQ(o.SWRES, 1);
  // 30 April is day 31+28+31+30; 15 June 2000 of a leap year is day 31+29+31+30+31+15.
  EXPECT_EQ(o.NOUTDAT, 2);
  // Dates are held as day of the year and year, in the order of the file: the 2001 date stays
  // before the 2000 one.
  EXPECT_EQ(o.OUTDAT[1], (DAYDATE{120, 2001}));
  EXPECT_EQ(o.OUTDAT[2], (DAYDATE{167, 2000}));
  EXPECT_EQ(o.OUTDAT[3], (DAYDATE{0, 0}));
  EXPECT_EQ(r.METFIL, "DEBILT ");
  EXPECT_EQ(r.LAT, 52.1);
  EXPECT_EQ(r.ALT, 10.0);
  EXPECT_EQ(r.SWETR, 1);
  EXPECT_EQ(r.SWRAI, 1);
  // Quoted and unquoted names; '' and ' ' are blank; a row may go on on the next line.
  ASSERT_EQ(r.NRUN, 3);
  EXPECT_EQ(r.FLRDCAL, 1);
  const SUBRUN& s1 = r.SUBRUNS[1];
  // Joining the five names of 8 characters gives 40, so one comparison checks each name and its
  // padding.
  EXPECT_EQ(s1.IRGFIL + s1.CALFIL + s1.DRFIL + s1.BBCFIL + s1.OUTFIL,
            "IRG1    CAL1    DRAIN   BOT1    RESULT1 ");
  const SUBRUN& s2 = r.SUBRUNS[2];
  EXPECT_EQ(s2.IRGFIL + s2.CALFIL + s2.DRFIL + s2.BBCFIL + s2.OUTFIL,
            "IRG2    CAL2    DRAIN2  BOT2    RESULT2 ");
  const SUBRUN& s3 = r.SUBRUNS[3];
  EXPECT_EQ(s3.IRGFIL + s3.CALFIL + s3.DRFIL + s3.BBCFIL + s3.OUTFIL,
            "                DR3     BB3     OUT3    ");
  EXPECT_EQ(r.SWDRA, 2);
  EXPECT_EQ(r.SWSOLU, 1);
  EXPECT_EQ(r.SWHEA, 1);
  EXPECT_EQ(o.SWVAP, 1);
  EXPECT_EQ(o.SWDRF, 1);
  EXPECT_EQ(o.SWSWB, 1);
  EXPECT_EQ(o.SWZFO, 2);
  EXPECT_EQ(o.ZFONAM, "PEST    ");
  EXPECT_EQ(o.SWZUN, 1);
  EXPECT_EQ(o.ZUNNAM, "NUTR    ");
  EXPECT_EQ(o.SWZTE, 1);
  EXPECT_EQ(o.ZTENAM, "TEMP    ");
  EXPECT_EQ(o.SWZIR, 1);
  EXPECT_EQ(o.ZIRNAM, "IRRI    ");
  EXPECT_EQ(k.outcome.log, "");
  EXPECT_EQ(k.outcome.console, "");
}

TEST(Rdkey, SkipsTheSwitchedOffBlocks) {
  // The editor's mixed-case labels, and a key file whose name on disk is in lower case.
  Key k = readKey(fixture("key_off.key"), "vado.key");
  ASSERT_EQ(k.outcome.code, 0) << k.outcome.console;
  const RUNSET& r = *k.run;
  const OUTSET& o = *k.out;
  EXPECT_EQ(r.PROJECT, "ABC     ");
  EXPECT_EQ(r.PATH, "");
  EXPECT_EQ(o.STATUS, "UNKNOWN");
  EXPECT_EQ(r.SSDNR, 2);
  EXPECT_EQ(r.SSYEAR, 2000);
  EXPECT_EQ(r.ESDNR, 60);  // day 0 of March: 29 February
  EXPECT_EQ(r.FMAY, 4);
  EXPECT_EQ(r.FLCONT, 0);
  EXPECT_EQ(o.PERIOD, 0);
  EXPECT_EQ(o.NOUTDAT, 0);
  EXPECT_EQ(o.OUTDAT[1], (DAYDATE{0, 0}));
  EXPECT_EQ(r.METFIL, "WEATHER");
  EXPECT_EQ(r.LAT, -60.0);
  EXPECT_EQ(r.ALT, 3000.0);
  ASSERT_EQ(r.NRUN, 1);
  EXPECT_EQ(r.SUBRUNS[1].CALFIL, "CAL     ");
  EXPECT_EQ(r.SUBRUNS[1].DRFIL, "        ");
  EXPECT_EQ(r.SWDRA, 1);
  // Only read with extended drainage.
  EXPECT_EQ(o.SWDRF, 0);
  EXPECT_EQ(o.SWSWB, 0);
  EXPECT_EQ(o.SWZFO + o.SWZUN + o.SWZTE + o.SWZIR, 0);
  EXPECT_EQ(o.ZFONAM + o.ZUNNAM + o.ZTENAM + o.ZIRNAM, std::string(32, ' '));
}

// Each case changes one line of key_on.key, or deletes it where the new line is empty. A stop must
// print the message and the stop text and nothing else.
TEST(Rdkey, KeysAndRangesInTheirOrder) {
  const std::string base = fixture("key_on.key");
  struct Case {
    std::string key, line;
    int code;
    std::string message;  // the line on the console before the stop text ("" when read)
    std::string stop;
  };
  // Whole numbers are printed 10 wide and reals as a fraction with a D exponent: 0.6010D+02 is
  // 0.6010 x 100 = 60.1, just above the limit 0.6000D+02 = 60.
  const Case cases[] = {
      {"CTYPE", "CTYPE = 1\n", 0, "", ""},
      {"CTYPE", "CTYPE = 3\n", 1,
       " Fatal error in file: VADO.KEY    , the variable CTYPE =         3 while upper limit =         2",
       "Check log file"},
      {"SSRUN", "SSRUN = 0 1 2000\n", 1,
       " Fatal error in file: VADO.KEY     , the variable SSRUN =         0 while lower limit =         1",
       "Check log file"},
      {"LAT", "LAT = 60.1\n", 1,
       " Fatal error in file: VADO.KEY    , the variable LAT =0.6010D+02 while upper limit =0.6000D+02",
       "Check log file"},
      // Extended drainage reads both switches after SWVAP.
      {"SWDRF", "", 1, " Fatal error in file: VADO.KEY     cannot read parameter: SWDRF", "Reading error - SKPLBL"},
      // A name whose switch is on must follow it.
      {"ZFONAM", "", 1, " Fatal error in file: VADO.KEY     cannot read parameter: ZFONAM", "Reading error - SKPLBL"},
  };
  for (const Case& c : cases) {
    Key k = readKey(withLine(base, c.key, c.line));
    EXPECT_EQ(k.outcome.code, c.code) << c.key << ": " << c.line << k.outcome.console;
    if (c.code != 0) {
      EXPECT_EQ(k.outcome.console, c.message + "\n" + c.stop + "\n") << c.key;
      EXPECT_NE(k.outcome.log.find(c.message), std::string::npos) << c.key;
    }
  }
  // The label is recognised in mixed case: the fixture's own line gives NEW, so UNKNOWN comes from
  // this one.
  EXPECT_EQ(readKey(withLine(base, "CTYPE", "CType = 1\n")).out->STATUS, "UNKNOWN");

  // Without extended drainage the jump passes over SWDRF and SWSWB, which stay 0.
  Key basic = readKey(withLine(base, "SWDRA", "SWDRA = 1\n"));
  ASSERT_EQ(basic.outcome.code, 0) << basic.outcome.console;
  EXPECT_EQ(basic.out->SWDRF + basic.out->SWSWB, 0);
  EXPECT_EQ(basic.out->SWZFO, 2);

  // A label that a jump cannot find ends the model without a stop text.
  Key noJumpTarget = readKey(withLine(withLine(base, "SWDRA", "SWDRA = 0\n"), "SWZFO", ""));
  EXPECT_EQ(noJumpTarget.outcome.code, 1);
  EXPECT_EQ(noJumpTarget.outcome.console, "Label: SWZFO not found in file: VADO.KEY    \n");
}

TEST(Rdkey, DatesAreCheckedBeforeTheyAreConverted) {
  const std::string base = fixture("key_on.key");
  struct Case {
    std::string key, line;
    bool accepted;
  };
  // The key 30 is no label but the first number of the output date row of 30 April, which withLine
  // finds as a whole word. Day 0 is accepted for ESRUN and refused in an output row.
  const Case cases[] = {
      {"SSRUN", "SSRUN = 1 13 2000\n", false},
      {"SSRUN", "SSRUN = 32 1 2000\n", false},
      {"SSRUN", "SSRUN = 31 12 2000\n", true},
      {"ESRUN", "ESRUN = 0 1 2001\n", true},  // day 0 is the last day of the month before
      {"ESRUN", "ESRUN = 1 0 2001\n", false},
      {"ESRUN", "ESRUN = 1 1 3001\n", false},  // the range of the year
      {"SSRUN", "SSRUN = 29 2 2001\n", false},  // a day beyond its month's length
      {"SSRUN", "SSRUN = 29 2 2000\n", true},
      {"ESRUN", "ESRUN = 31 6 2001\n", false},
      {"30", " 1 13 2001\n", false},           // an output date row
      {"30", " 0 1 2001\n", false},
      {"30", " 31 4 2001\n", false},
      {"30", " 29 2 2004\n", true},
  };
  for (const Case& c : cases) {
    Key k = readKey(withLine(base, c.key, c.line));
    if (c.accepted) {
      EXPECT_EQ(k.outcome.code, 0) << c.line << k.outcome.console;
    } else {
      EXPECT_EQ(k.outcome.code, 1) << c.line;
      EXPECT_EQ(lastLine(k.outcome.console), "Check log file") << c.line;
      EXPECT_NE(k.outcome.log.find(" Fatal error in file: VADO.KEY    "), std::string::npos) << c.line;
    }
  }
  Key k = readKey(withLine(base, "ESRUN", "ESRUN = 0 1 2001\n"));
  // Day 0 of January stays day 0 of 2001 and is not turned into day 366 of 2000.
  EXPECT_EQ(k.run->ESDNR, 0);
  EXPECT_EQ(k.run->ESYEAR, 2001);
  Key bad = readKey(withLine(base, "SSRUN", "SSRUN = 1 13 2000\n"));
  EXPECT_EQ(bad.outcome.log,
            " Fatal error in file: VADO.KEY     , the date with day         1 and month        13 is not a valid date\n");
  Key shifted = readKey(withLine(base, "30", " 31 4 2001\n"));
  EXPECT_EQ(shifted.outcome.log, " Fatal error in file: VADO.KEY    , line 18: the date 31-4-2001 does not exist\n");
}

// FLCONT becomes 1 when the first day of month FMAY falls after the start and on or before the
// end. For FMAY = 4 and a start on 1 April 2001 the start itself does not count: an end on 31
// March 2002 gives 0, one on 1 April 2002 gives 1.
TEST(Rdkey, RunsFollowEachOtherWhenThePeriodReachesANewAgriculturalYear) {
  struct Case {
    int fmay;
    const char* start;
    const char* end;
    int flcont;
  };
  const Case cases[] = {
      {1, "1 1 2000", "1 1 2001", 1},  // 1 January 2001 lies in the period
      {1, "1 1 2000", "2 1 2001", 1},
      {1, "1 1 2000", "31 12 2000", 0},
      {4, "1 1 2001", "31 12 2001", 1},  // 1 April 2001 comes after the start
      {4, "1 4 2001", "31 3 2002", 0},   // exactly one agricultural year
      {4, "1 4 2001", "1 4 2002", 1},
      {4, "2 4 2001", "1 4 2002", 1},
      {4, "1 5 2001", "31 3 2002", 0},
      {12, "1 1 2000", "30 11 2000", 0},
      {12, "1 1 2000", "1 12 2000", 1},
  };
  const std::string base = fixture("key_on.key");
  for (const Case& c : cases) {
    std::string text = withLine(base, "FMAY", "FMAY = " + std::to_string(c.fmay) + "\n");
    text = withLine(text, "SSRUN", std::string("SSRUN = ") + c.start + "\n");
    text = withLine(text, "ESRUN", std::string("ESRUN = ") + c.end + "\n");
    Key k = readKey(text);
    ASSERT_EQ(k.outcome.code, 0) << k.outcome.console;
    EXPECT_EQ(k.run->FLCONT, c.flcont) << c.fmay << ": " << c.start << " - " << c.end;
  }
}

TEST(Rdkey, TableLengths) {
  const std::string base = fixture("key_on.key");
  auto dates = [](int n) {
    std::string rows;
    // Days run from 1 to 28, so each date exists in each month. After 28 x 12 = 336 rows the dates
    // repeat, so the long table also holds duplicates.
    for (int i = 0; i < n; ++i) rows += " " + std::to_string(1 + i % 28) + " " + std::to_string(1 + i / 28 % 12) + " 2000\n";
    return rows;
  };
  auto withDates = [&](int n) {
    // The fixture's second row goes first: once the new rows are in, the first line beginning with
    // 15 would be a generated one.
    std::string text = withLine(base, "15", "");
    return withLine(text, "30", dates(n));
  };
  auto withRuns = [&](int n) {
    std::string rows;
    for (int i = 1; i <= n; ++i) rows += "'I' 'C' 'D' 'B' 'OUT" + std::to_string(i) + "'\n";
    std::string text = withLine(base, "IRG2", "");
    text = withLine(text, "''", "");
    text = withLine(text, "'BB3'", "");
    return withLine(text, "'IRG1'", rows);
  };

  Key full = readKey(withDates(1000));
  ASSERT_EQ(full.outcome.code, 0) << full.outcome.console;
  EXPECT_EQ(full.out->NOUTDAT, 1000);
  // Row 1000 (i = 999): day 1 + 999 % 28 = 20, month 1 + 999 / 28 % 12 = 12.
  EXPECT_EQ(full.out->OUTDAT[1000], (DAYDATE{DATONR(2000, 12, 20), 2000}));
  Key tooMany = readKey(withDates(1001));
  EXPECT_EQ(tooMany.outcome.code, 1);
  EXPECT_EQ(tooMany.outcome.console, "KEY - output date list too long\n");

  Key runs = readKey(withRuns(70));
  ASSERT_EQ(runs.outcome.code, 0) << runs.outcome.console;
  EXPECT_EQ(runs.run->NRUN, 70);
  EXPECT_EQ(runs.run->SUBRUNS[70].OUTFIL, "OUT70   ");
  Key rerun = readKey(withRuns(71));
  EXPECT_EQ(rerun.outcome.code, 1);
  EXPECT_EQ(rerun.outcome.console, "KEY - rerun list too long\n");
  EXPECT_EQ(rerun.outcome.log, "");
}

TEST(Rdkey, OutputDateTableWithoutRows) {
  std::string text = withLine(fixture("key_on.key"), "30", "");
  text = withLine(text, "15", "");
  // Without the comment line the reader must notice by itself that the table has ended; METFIL
  // read correctly shows that the keys behind it were not swallowed.
  text = withLine(text, "* end of dates", "");  // the next key follows the header at once
  Key k = readKey(text);
  ASSERT_EQ(k.outcome.code, 0) << k.outcome.console;
  EXPECT_EQ(k.out->NOUTDAT, 0);
  EXPECT_EQ(k.run->METFIL, "DEBILT ");

  // Without periodic output no output day is left.
  Key none = readKey(withLine(text, "PERIOD", "PERIOD = 0\n"));
  EXPECT_EQ(none.outcome.code, 1);
  EXPECT_EQ(lastLine(none.outcome.console), "No output dates specified");
  EXPECT_NE(none.outcome.log.find("PERIOD = 0"), std::string::npos);
}

TEST(Rdkey, PathIsKeptWhole) {
  const std::string folder = "/a/folder/name/that/is/longer/than/fifty/characters/data/";
  Key k = readKey(withLine(fixture("key_on.key"), "PATH", "PATH = '" + folder + "'\n"));
  ASSERT_EQ(k.outcome.code, 0) << k.outcome.console;
  EXPECT_GT(folder.size(), 50u);
  EXPECT_EQ(k.run->PATH, folder);
}

TEST(Rdkey, MissingKeyFile) {
  TempDir dir;
  RUNSET r;
  OUTSET o;
  // readKey would write a key file, so the reader is run directly in the empty folder.
  Outcome out = readertest::runReader(dir, [&] { RDKEY(readertest::LOG, r, o); });
  EXPECT_EQ(out.code, 1);
  EXPECT_EQ(out.console, "The VADO.KEY file was not found: VADO stopped !\n");
  EXPECT_EQ(out.log, "VADO can not find the input file VADO.KEY\n");
}
