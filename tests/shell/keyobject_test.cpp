// The key file summary: the example's period, folder and sub-run names, the
// count of agricultural years against a day-by-day count, and the refusals.
#include "shell/keyobject.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <string>
#include <utility>
#include <vector>

#include "common/tempdir.h"
#include "guicommon/scripteddialogs.h"
#include "shell/vadutil.h"

using namespace vadogui;

namespace {

// Writes key files into a temporary folder, or takes ones from the source tree, and checks what
// the TKeyObject constructor makes of them. It reads the period, derives the number of
// agricultural years from it, compares that with the sub-run rows, and then reads the process
// switches. Trouble shows in two ways: too few rows bring an error box and leave a partly filled
// object, while other faults throw. Where no box is expected, the scripted dialogs are checked to
// be empty.
QString q(const std::string& s) { return QString::fromStdString(s); }

// A key file of the model's layout: the given period, sub-run rows and
// processes.
std::string keyFile(const std::string& period, const std::string& rows, const std::string& processes) {
  // The test of relative folders searches for the quoted value of PATH and replaces exactly its 9
  // characters, so a change here must be made there too. The blanks inside the quotes show that
  // the path is trimmed.
  return "PROJECT = 'FIELD'\n"
         "PATH    = ' data/ '\n"
         "CTYPE   = 1\n"
         "SWSCRE  = 0\n" +
         period +
         "PERIOD  = 10\n"
         "SWRES   = 0\n"
         "SWODAT  = 1\n"
         "* dates\n"
         " 1 6 1990\n"
         "* end\n"
         "METFIL  = 'WEATHER'\n"
         "LAT     = 52.0\n"
         "ALT     = 10.0\n"
         "SWETR   = 0\n"
         "SWRAI   = 1\n"
         "*  IRGFIL  CALFIL   DRFIL  BBCFIL    OUTFIL\n" +
         rows + "* end of the sub-run table\n" + processes;
}

// Two agricultural years, 1 for the start and 1 for 1 January 1991, to match the two rows of the
// table below.
const std::string TwoYears = "SSRUN = 1 1 1990\nESRUN = 31 12 1991\nFMAY = 1\n";
// The empty line between the rows must be skipped, while '' is a real item: an empty name that
// keeps its column.
const std::string TwoRows =
    "   'IRG'   'CROPS'  'DR1'  'BOTTOM'  'RESULT1'\n"
    "\n"
    "   ''      'CROPS'  ''     'BOTTOM'  'RESULT2'\n";
// SWDRA is 2 here because the surface water switches SWDRF and SWSWB are read only then.
const std::string Processes =
    "SWDRA   = 2\nSWSOLU  = 1\nSWHEA   = 1\nSWVAP   = 1\nSWDRF   = 1\nSWSWB   = 1\nSWZFO   = 0\n";

// The definition, day by day: 1 + the days D with start < D <=
// end that are day 1 of month fmay.
int countByDays(QDate start, QDate end, int fmay) {
  // The start opens the first year whatever its date. The loop therefore begins a day later, so a
  // start on day 1 of fmay isn't counted twice. An end before the start never enters the loop and
  // gives 1.
  int n = 1;
  for (QDate d = start.addDays(1); d <= end; d = d.addDays(1)) {
    if (d.day() == 1 && d.month() == fmay) ++n;
  }
  return n;
}

}  // namespace

TEST(KeyObject, ReadsTheExample) {
  test::ScriptedDialogs boxes;
  TKeyObject key(q(VADO_SOURCE_DIR "/examples/debilt/VADO.KEY"));
  EXPECT_EQ(key.Project, "DEBILT");
  // PATH = '': the program folder, where the model runs.
  EXPECT_EQ(key.Path, QCoreApplication::applicationDirPath() + "/");
  EXPECT_EQ(key.SSRUN[1], 1);
  EXPECT_EQ(key.SSRUN[2], 1);
  EXPECT_EQ(key.SSRUN[3], 2001);
  EXPECT_EQ(key.ESRUN[1], 31);
  EXPECT_EQ(key.ESRUN[2], 12);
  EXPECT_EQ(key.ESRUN[3], 2005);
  EXPECT_EQ(key.FMAY, 1);
  EXPECT_EQ(key.NumYears, 5);  // 2001, 2002, 2003, 2004, 2005
  EXPECT_EQ(key.METFIL, "ST260");
  // The name arrays are 1-based, one entry for each year, so entry 1 is DB2001 and entry 5 is
  // DB2005. Entry 6, past the last year, must stay empty.
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(key.IRGFIL[i], "");
    EXPECT_EQ(key.CALFIL[i], "POTATO");
    EXPECT_EQ(key.DRFIL[i], "");
    EXPECT_EQ(key.BBCFIL[i], "DEBILT");
    EXPECT_EQ(key.OUTFIL[i], QStringLiteral("DB%1").arg(2000 + i));
  }
  EXPECT_EQ(key.OUTFIL[6], "");
  EXPECT_EQ(key.SWRAI, 0);
  EXPECT_EQ(key.SWDRA, 0);
  EXPECT_EQ(key.SWSOLU, 0);
  EXPECT_EQ(key.SWHEA, 0);
  EXPECT_EQ(key.SWVAP, 1);
  EXPECT_EQ(key.SWDRF, 0);
  EXPECT_EQ(key.SWSWB, 0);
  EXPECT_TRUE(boxes.shown.empty());
}

// The model runs in the program folder, so the viewers find its output there
// whatever VadoGui's current folder is; a folder from the root stays.
TEST(KeyObject, ARelativeFolderLiesBelowTheProgramFolder) {
  test::ScriptedDialogs boxes;
  TempDir dir;
  // Moves the current folder away from the program folder; were the two the same, a path built on
  // the wrong one would go unnoticed. Declared after dir, so it is destroyed before the folder is
  // removed.
  InFolder elsewhere(dir.path());
  const QString program = QCoreApplication::applicationDirPath() + "/";
  // A leading slash or backslash marks a folder from the root. Separators and ".." are kept as
  // written: the program folder is only put in front, nothing is resolved.
  const std::vector<std::pair<std::string, QString>> cases = {
      {"''", program},
      {"'out/'", program + "out/"},
      {"'..\\data\\'", program + "..\\data\\"},
      {"'/data/run/'", "/data/run/"},
      {"'\\data\\run\\'", "\\data\\run\\"},
  };
  for (const auto& [value, folder] : cases) {
    std::string text = keyFile(TwoYears, TwoRows, Processes);
    text.replace(text.find("' data/ '"), 9, value);
    dir.write("A.KEY", text);
    EXPECT_EQ(TKeyObject(q(dir.file("A.KEY"))).Path, folder) << value;
  }
}

TEST(KeyObject, ReadsEveryFieldOfAKeyFile) {
  test::ScriptedDialogs boxes;
  TempDir dir;
  dir.write("A.KEY", keyFile(TwoYears, TwoRows, Processes));
  TKeyObject key(q(dir.file("A.KEY")));
  EXPECT_EQ(key.Path, QCoreApplication::applicationDirPath() + "/data/");  // trimmed, below the program folder
  EXPECT_EQ(key.NumYears, 2);
  EXPECT_EQ(key.SWRAI, 1);
  EXPECT_EQ(key.IRGFIL[1], "IRG");
  EXPECT_EQ(key.DRFIL[1], "DR1");
  EXPECT_EQ(key.DRFIL[2], "");
  EXPECT_EQ(key.OUTFIL[2], "RESULT2");
  EXPECT_EQ(key.SWDRA, 2);
  EXPECT_EQ(key.SWSOLU, 1);
  EXPECT_EQ(key.SWHEA, 1);
  EXPECT_EQ(key.SWVAP, 1);
  EXPECT_EQ(key.SWDRF, 1);
  EXPECT_EQ(key.SWSWB, 1);
}

TEST(KeyObject, SurfaceWaterOutputsOnlyWithExtendedDrainage) {
  // As in the model: with SWDRA 0 or 1 the lines SWDRF and SWSWB are not
  // read, whether they stand in the file or not.
  test::ScriptedDialogs boxes;
  TempDir dir;
  std::string processes = Processes;
  // Only SWDRA changes; the lines SWDRF = 1 and SWSWB = 1 stay in the file. The zeros below thus
  // show that they were passed over, not that they were absent.
  processes.replace(processes.find("SWDRA   = 2"), 11, "SWDRA   = 1");
  dir.write("A.KEY", keyFile(TwoYears, TwoRows, processes));
  TKeyObject key(q(dir.file("A.KEY")));
  EXPECT_EQ(key.SWDRA, 1);
  EXPECT_EQ(key.SWVAP, 1);
  EXPECT_EQ(key.SWDRF, 0);
  EXPECT_EQ(key.SWSWB, 0);
}

TEST(KeyObject, AgriculturalYears) {
  struct Case {
    QDate start, end;
    int fmay, years;  // years counted by hand
  };
  const Case cases[] = {
      {{1990, 1, 1}, {1992, 12, 31}, 1, 3},   // 1 Jan 1991 and 1992
      {{1990, 1, 1}, {1992, 12, 31}, 4, 4},   // 1 Apr 1990, 1991, 1992
      {{1990, 4, 1}, {1991, 3, 31}, 4, 1},    // the start itself does not count
      {{1990, 4, 2}, {1991, 4, 1}, 4, 2},     // the end does
      {{2001, 1, 1}, {2005, 12, 31}, 1, 5},   // the example
      {{1999, 11, 15}, {2001, 12, 1}, 12, 4}, // 1 Dec 1999, 2000, 2001
      {{2000, 1, 1}, {2000, 1, 1}, 1, 1},
      {{2000, 6, 1}, {1999, 1, 1}, 1, 1},     // an end before the start
      {{2000, 2, 29}, {2004, 2, 29}, 3, 5},   // leap days
  };
  // Each period is checked twice, against the count by hand and against the day-by-day count, so a
  // mistake in countByDays would show as well.
  for (const Case& c : cases) {
    const int n = CountAgriculturalYears(c.start.day(), c.start.month(), c.start.year(), c.end.day(), c.end.month(),
                                         c.end.year(), c.fmay);
    EXPECT_EQ(n, c.years) << c.start.toString().toStdString() << " - " << c.end.toString().toStdString();
    EXPECT_EQ(n, countByDays(c.start, c.end, c.fmay));
  }
  // Every first month over a stretch of uneven starts and ends.
  for (int fmay = 1; fmay <= 12; ++fmay) {
    // Eleven starts, 0 to 370 days after 1 January 1995, with lengths from 300 to 2890 days. With
    // twelve first months that makes 132 periods, falling before, on and after the first day of a
    // year.
    for (int s = 0; s < 400; s += 37) {
      const QDate start = QDate(1995, 1, 1).addDays(s);
      const QDate end = start.addDays(300 + 7 * s);
      EXPECT_EQ(CountAgriculturalYears(start.day(), start.month(), start.year(), end.day(), end.month(), end.year(), fmay),
                countByDays(start, end, fmay));
    }
  }
}

TEST(KeyObject, ADateThatDoesNotExistFails) {
  EXPECT_THROW(CountAgriculturalYears(31, 4, 2001, 1, 1, 2002, 1), ConvertError);
  // 2001 is not a leap year, so 29 February does not exist. The three lines cover a bad start day,
  // a bad end day and a bad month.
  EXPECT_THROW(CountAgriculturalYears(1, 1, 2001, 29, 2, 2001, 1), ConvertError);
  EXPECT_THROW(CountAgriculturalYears(1, 13, 2001, 1, 1, 2002, 1), ConvertError);
  TempDir dir;
  dir.write("A.KEY", keyFile("SSRUN = 31 4 1990\nESRUN = 31 12 1991\nFMAY = 1\n", TwoRows, Processes));
  // The same error must come out of the constructor when the date is read from a file, not be
  // turned into a message box.
  EXPECT_THROW(TKeyObject(q(dir.file("A.KEY"))), ConvertError);
}

TEST(KeyObject, TooFewSubRunsForThePeriod) {
  test::ScriptedDialogs boxes;
  TempDir dir;
  // The period holds 1 + 2 = 3 years, with 1 January 1991 and 1992, but the table has two rows.
  dir.write("A.KEY", keyFile("SSRUN = 1 1 1990\nESRUN = 31 12 1992\nFMAY = 1\n", TwoRows, Processes));
  TKeyObject key(q(dir.file("A.KEY")));
  ASSERT_EQ(boxes.texts(), QStringList{"Not enough lines in subrun list"});
  EXPECT_EQ(boxes.shown[0].kind, BoxKind::Error);
  EXPECT_EQ(key.NumYears, 3);
  EXPECT_EQ(key.OUTFIL[2], "RESULT2");
  // The file sets these four switches to 1 or 2. They stay 0 because reading ends at the short
  // table, whereas the years and the rows already read are kept.
  EXPECT_EQ(key.SWDRA, 0);
  EXPECT_EQ(key.SWSOLU, 0);
  EXPECT_EQ(key.SWHEA, 0);
  EXPECT_EQ(key.SWVAP, 0);
}

TEST(KeyObject, Refusals) {
  test::ScriptedDialogs boxes;
  TempDir dir;
  // Turns the outcome of reading a text into a string, so that a refusal and a success can be
  // compared in the same way. A.KEY is overwritten on each call.
  auto message = [&](const std::string& text) -> std::string {
    dir.write("A.KEY", text);
    try {
      TKeyObject key(q(dir.file("A.KEY")));
    } catch (const std::exception& e) {
      return e.what();
    }
    return "no error";
  };
  std::string row;
  // One row more than the table holds. Cutting off the first line further down leaves exactly 70,
  // which must pass even though the period needs only two.
  for (int i = 0; i < 71; ++i) row += " '' '' '' 'B' 'O'\n";
  EXPECT_EQ(message(keyFile(TwoYears, row, Processes)), "Too many lines in subrun list (max. 70)");
  row.erase(0, row.find('\n') + 1);  // 70 rows are a full table
  EXPECT_EQ(message(keyFile(TwoYears, row, Processes)), "no error");
  // Four names where a row needs five.
  EXPECT_EQ(message(keyFile(TwoYears, " 'A' 'B' 'C' 'D'\n", Processes)), "ExtDat\\Reruns not enough items");
  EXPECT_EQ(message(keyFile("SSRUN = 1 1 1990\nESRUN = 31 12 1991\n", TwoRows, Processes)),
            "RSINTR\\FMAYSKPLBL\\FMAY error label verification");
  // SSRUN has only day and month, and the line after it holds no number that could serve as the
  // year.
  EXPECT_EQ(message(keyFile("SSRUN = 1 1\n*\nESRUN = 31 12 1991\nFMAY = 1\n", TwoRows, Processes)),
            "RFINTR\\SSRUN not enough items");
  EXPECT_THROW(TKeyObject(q(dir.file("MISSING.KEY"))), FileError);
}

TEST(KeyObject, ReadsAFileTheEditorWrote) {
  test::ScriptedDialogs boxes;
  TKeyObject key(q(VADO_SOURCE_DIR "/tests/shell/data/full.key"));
  EXPECT_EQ(key.Project, "FIELD");
  EXPECT_EQ(key.Path, QCoreApplication::applicationDirPath() + "/data/");
  // 1 for the start and 1 for 1 April 1991; the start on 1 April 1990 is not counted again.
  EXPECT_EQ(key.NumYears, 2);  // 1 April 1990 to 31 March 1992
  EXPECT_EQ(key.METFIL, "DEBILT");
  EXPECT_EQ(key.SWRAI, 1);
  // Unlike the path, file names keep their blanks: five before IRG, eight for an empty name, one
  // before RESULT2. Code that builds a file name from them has to trim first.
  EXPECT_EQ(key.IRGFIL[1], "     IRG");  // as written: right-aligned in 8
  EXPECT_EQ(key.IRGFIL[2], "        ");
  EXPECT_EQ(key.OUTFIL[2], " RESULT2");
  EXPECT_EQ(key.SWDRA, 2);
  EXPECT_EQ(key.SWDRF, 1);
  EXPECT_EQ(key.SWSWB, 0);
  EXPECT_TRUE(boxes.shown.empty());
}
