/*
 * Checks the text that OUTWBA and OUTINC write for cumulative and interval water balances, byte
 * for byte, and the date columns both kinds of row begin with. A test fills the balance state of
 * an OutputRun by hand, calls a writer once or twice, closes the files and compares what is on
 * disk or on the console with literal text. The first call on a run writes the heading and a row,
 * and later calls add rows only, so the order of calls and the run they share matter. The expected
 * strings are fixed-width fields, in which one blank more or less is a failure.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "fixture.h"
#include "output/outlib.h"
#include "output/writers.h"
#include "runcontrol/stop.h"

using namespace vado;

namespace {

const std::string WBAHEAD =
    "*      DATE DAY   RAIN [cm]     IRR [cm]      RUO    TRA [cm]      EVS [cm]      FLUX [cm]      DSTOR     GWL  QDIF      Date*\n"
    "*dd/mm/yyyy  nr    gro....net   gro...net      cm    pot....act    pot....act     lat.....bot      cm      cm    cm dd/mm/yyyy\n"
    "*<========><==><=====><=====><====><====><======><=====><=====><=====><=====><======><======><======><======><====><=========>\n";

// A balance state whose every column is distinct; the runoff does not fit.
void fillBalance(OutputRun& run) {
  // Several printed columns are derived from these values. Lateral drainage is CQDRA + CQDRAR =
  // 1.50, the storage change is 30.0 - 28.0 + 0.1 of ponding = 2.10, and QDIF is CQTOPH - CQTOP =
  // -0.25. CRUNO would need eight characters in a field of seven, so asterisks are expected.
  BALTOT& b = run.bal;
  b.CRAIN = 12.3456;
  b.CNRAI = 11.1;
  b.CGIRD = 2.5;
  b.CNIRD = 2.4;
  b.CRUNO = 123456.0;
  b.CPTRA = 25.0;
  b.CTRA = 20.123;
  b.CPEVA = 8.0;
  b.CEVAP = 6.789;
  b.CQDRA = 1.0;
  b.CQDRAR = 0.5;
  b.CQBOT = -3.21;
  b.VOLACT = 30.0;
  b.VOLINI = 28.0;
  b.CQTOPH = 1.0;
  b.CQTOP = 1.25;
  run.nodes.POND = 0.1;
  run.nodes.GWL = 999.0;
  run.clock.TCUM = 73.9;
}

// The .WBA row of that state between its date columns, with `gwl` for the
// groundwater column.
std::string wbaMiddle(const std::string& gwl) {
  return std::string("  12.35") + "  11.10" + "   2.5" + "   2.4" + " *******" + "  25.00" +
         "  20.12" + "   8.00" + "   6.79" + "    1.50" + "   -3.21" + "    2.10" + gwl + " -0.25";
}

// Moves only the clock and the groundwater level, so the cumulative columns of the second row must
// repeat the first. T = 13.4 still prints as 13, while -85.26 becomes -85.3.
void nextDay(OutputRun& run) {
  run.clock.DAYNR = 75;
  run.clock.T = 13.4;
  run.clock.TCUM = 74.99;
  run.nodes.GWL = -85.26;
}

}  // namespace

TEST(DateColumns, DayMonthYearAndTheRoundedClockTime) {
  struct Case {
    int daynr, year;
    double t;
    bool marked;
    const char* text;
  } cases[] = {
      {74, 1990, 12.5, false, " 15/03/1990  13"},    // T rounds half away from zero
      {1, 2000, 0.49, false, "  1/01/2000   0"},
      {366, 2000, 365.5, false, " 31/12/2000 366"},   // leap year
      {60, 2000, 9999.6, false, " 29/02/2000****"},   // a day count that does not fit
      {5, 1995, 4.0, true, "* 5/01/1995   4"},       // a row readers skip
  };
  for (const Case& c : cases) {
    std::string text;
    putDate(text, c.daynr, c.year, c.t, c.marked);
    EXPECT_EQ(text, c.text) << c.daynr << "/" << c.year;
    // The date again, at the end of a row, without the clock time.
    if (!c.marked) {
      // Source and destination are the same string here, so the date must survive the string
      // growing while it is read. The first 11 characters are expected again at the end.
      putDateAgain(text, text);
      EXPECT_EQ(text, std::string(c.text) + std::string(c.text, 11)) << c.daynr << "/" << c.year;
    }
  }
}

TEST(WaterBalanceFile, HeaderAndRowsByteForByteUnderPathPlusOutputName) {
  OutputRun run;
  fillBalance(run);
  OUTWBA(run.files, run.runset, run.outset, run.clock, run.nodes, run.bal, 0.0);
  EXPECT_EQ(run.files.FLWBA, 1);
  nextDay(run);
  OUTWBA(run.files, run.runset, run.outset, run.clock, run.nodes, run.bal, 0.0);
  // Closing comes before reading, so that buffered rows are on disk when the file is compared.
  run.closeAll();

  // The blanks that pad PATH and OUTFIL do not reach the name.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.dir.path()),
                          std::filesystem::directory_iterator()),
            1);
  const std::string rows = " 15/03/1990  13" + wbaMiddle("   999.0") + " 15/03/1990\n" +
                           " 16/03/1990  13" + wbaMiddle("   -85.3") + " 16/03/1990\n";
  EXPECT_EQ(run.dir.read("abc.WBA"), WBAHEAD + rows);
  // The newline at index 126 fixes the row width: 15 characters of date and day, 100 of balance
  // columns and 11 of repeated date.
  EXPECT_EQ(rows.find('\n'), 126u);
}

TEST(WaterBalanceFile, ConsoleLinesFollowScreenSwitch) {
  const std::string balanceLine1 =
      "15/03/1990  12.35   2.50*******  20.12   6.79   1.50  -3.21  999.0  -0.25\n";
  const std::string balanceLine2 =
      "16/03/1990  12.35   2.50*******  20.12   6.79   1.50  -3.21  -85.3  -0.25\n";
  const std::string heading =
      "\n"
      "RUN  1            Cumulative water balance components (cm)\n"
      "\n"
      "      Date   Rain  Irrig Runoff Transp Evapor  Drain   Qbot    Gwl   Qdif\n"
      "            gross  gross        actual actual    net    net           cum\n";
  // Each update starts with a carriage return and so overwrites the one before. The cumulative
  // time is cut off, not rounded: 73.9 shows as 73 and 74.99 as 74, unlike the day count T in the
  // file rows.
  const std::string progress = std::string("\r") + "            " + "1990" + "   " + " 74" + " " + "   73" +
                               "\r" + "            " + "1990" + "   " + " 75" + " " + "   74";
  struct Case {
    int swscre;
    std::string console;
  } cases[] = {{0, ""}, {1, heading + balanceLine1 + balanceLine2}, {2, progress}};
  for (const Case& c : cases) {
    // Every case needs its own run, because the heading is expected once, from the first call.
    OutputRun run;
    fillBalance(run);
    run.outset.SWSCRE = c.swscre;
    testing::internal::CaptureStdout();
    OUTWBA(run.files, run.runset, run.outset, run.clock, run.nodes, run.bal, 0.0);
    nextDay(run);
    OUTWBA(run.files, run.runset, run.outset, run.clock, run.nodes, run.bal, 0.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.console) << "SWSCRE = " << c.swscre;
    run.closeAll();
  }
}

TEST(WaterBalanceFile, StatusNewStopsOverAnExistingFileAndLeavesItAlone) {
  OutputRun run;
  run.outset.STATUS = "NEW    ";
  run.dir.write("abc.WBA", "from an earlier run\n");
  try {
    OUTWBA(run.files, run.runset, run.outset, run.clock, run.nodes, run.bal, 0.0);
    FAIL() << "a NEW file over an existing one must stop the model";
  } catch (const ModelStop& stop) {
    EXPECT_EQ(stop.exitCode(), EXIT_STOPPED);
    // The message must name the full path, so that the user can find the file in the way.
    EXPECT_NE(stop.detail().find(run.dir.file("abc.WBA")), std::string::npos) << stop.detail();
  }
  closeAll();
  EXPECT_EQ(run.dir.read("abc.WBA"), "from an earlier run\n");

  // A new file is written.
  OutputRun fresh;
  fresh.outset.STATUS = "NEW    ";
  OUTINC(fresh.files, fresh.runset, fresh.outset, fresh.clock, fresh.bal);
  fresh.closeAll();
  EXPECT_TRUE(fresh.dir.exists("abc.INC"));
}

TEST(IncrementsFile, HeaderAndIntervalRowsByteForByte) {
  OutputRun run;
  BALTOT& b = run.bal;
  b.IRAIN = 1.5;
  b.IGIRD = 0.0;
  b.IINTC = 0.1234;
  b.IRUNO = 0.0;
  b.IPTRA = 0.456;
  b.ITRA = 0.4;
  b.IPEVA = 0.2;
  b.IEVAP = 0.15;
  b.IQDRA = 0.75;
  b.IQDRAR = 0.25;
  b.IQBOT = -0.07;
  OUTINC(run.files, run.runset, run.outset, run.clock, run.bal);
  // 12345.678 takes nine characters in a field of eight. Only that field turns into asterisks, and
  // the columns after it keep their places.
  b.IRAIN = 12345.678;  // too wide
  run.clock.DAYNR = 84;
  // The half rounds away from zero, so 22.5 prints as 23, and day 84 of 1990 is 25 March.
  run.clock.T = 22.5;
  OUTINC(run.files, run.runset, run.outset, run.clock, run.bal);
  run.closeAll();
  // Drainage is IQDRA alone, 0.750. Adding IQDRAR would print 1.000 and count the cracks twice.
  const std::string tail = std::string("   0.000") + "   0.123" + "   0.000" + "   0.456" +
                           "   0.400" + "   0.200" + "   0.150" + "    0.750" + "  -0.070\n";
  EXPECT_EQ(run.dir.read("abc.INC"),
            "* Water balance increments (cm/period)\n"
            "\n"
            "*      Date Day    Rain   Irrig  Interc  Runoff   Transpiration     Evaporation Drainage QBottom\n"
            "*dd/mm/yyyy  nr   gross   gross                     pot     act     pot     act      net     net\n"
            "*<========><==><======><======><======><======><======><======><======><======><=======><======>\n" +
                std::string(" 15/03/1990  13") + "   1.500" + tail +
                std::string(" 25/03/1990  23") + "********" + tail);
}

// The interval drainage already holds the rapid drainage through cracks; the
// increments of a run must add up to the lateral flux of the balance file.
TEST(IncrementsFile, DrainageIncrementsAddUpToTheCumulativeLateralFlux) {
  OutputRun run;
  run.bal.CQDRA = 1.0;   // levels only
  run.bal.CQDRAR = 0.5;  // cracks
  run.bal.IQDRA = 1.5;   // one interval: levels and cracks
  run.bal.IQDRAR = 0.5;
  run.nodes.GWL = 999.0;
  OUTWBA(run.files, run.runset, run.outset, run.clock, run.nodes, run.bal, 0.0);
  OUTINC(run.files, run.runset, run.outset, run.clock, run.bal);
  run.closeAll();
  const std::string wba = run.dir.read("abc.WBA");
  const std::string inc = run.dir.read("abc.INC");
  // The search starts at size - 2 to step over the final newline, and so finds the one that ends
  // the row before the last.
  const std::string wbaRow = wba.substr(wba.rfind('\n', wba.size() - 2) + 1);
  const std::string incRow = inc.substr(inc.rfind('\n', inc.size() - 2) + 1);
  // Both files must show 1.50 for the same interval, although one adds 1.0 and 0.5 and the other
  // prints IQDRA as it is. The offsets are zero-based: 77 follows the date, day and nine columns,
  // and 79 follows the date, day and eight columns of eight.
  EXPECT_EQ(wbaRow.substr(77, 8), "    1.50");
  EXPECT_EQ(incRow.substr(79, 9), "    1.500");
}
