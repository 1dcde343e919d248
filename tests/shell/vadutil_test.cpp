// The windowed program's keyword-file toolkit: readers, their nested
// messages, the interactive variants, the row splits and the helpers.
#include "shell/vadutil.h"

#include <QTableWidget>
#include <gtest/gtest.h>

#include "common/fullfs.h"
#include "common/tempdir.h"
#include "guicommon/scripteddialogs.h"
#include "shell/stringgrid.h"

namespace vadogui {
namespace {

using test::ScriptedDialogs;

// Writes the text to a file in a folder of its own and opens a reader on it. The reader is
// declared after the folder and so is destroyed first; keep that order.
struct Keyfile {
  TempDir dir;
  std::unique_ptr<TextFile> f;
  explicit Keyfile(const std::string& text) {
    dir.write("k.txt", text);
    f = std::make_unique<TextFile>(QString::fromStdString(dir.file("k.txt")));
  }
};

// Runs the work and returns the message of the CustomError it raises. An exception of another type
// passes through and fails the test.
QString failure(const std::function<void()>& work) {
  try {
    work();
  } catch (const CustomError& e) {
    return e.text();
  }
  return QStringLiteral("(no error)");
}

TEST(VadUtilSingle, ReadsKeysInOrderWithCaseAndBlanksIgnored) {
  // The exclamation mark inside the quotes belongs to the value, while the one behind them starts
  // a comment. The comment line and the empty line ahead of SWDRA are passed over.
  Keyfile k("* head\n\n  swdra=2 ! comment\nPROJECT = 'a!b' ! x\n  LAT = -52.5\n");
  int i = 0;
  QString s;
  double d = 0;
  RSINTR(*k.f, "SWDRA", i);
  RSCHAR(*k.f, "Project", s);
  RSREAR(*k.f, "LAT", d);
  EXPECT_EQ(i, 2);
  EXPECT_EQ(s, "a!b");
  EXPECT_DOUBLE_EQ(d, -52.5);
}

TEST(VadUtilSingle, FailuresNameRoutineLabelAndCause) {
  struct Case {
    const char* text;
    std::function<void(TextFile&)> read;
    const char* message;
  };
  int i = 7;
  double d = 0;
  QString s = "keep";
  // A message is the routine, a backslash, the label and then the cause, joined without a
  // separator, hence "SWDRAEnd of file". When the label check itself fails, the cause is SKPLBL's
  // own message, nested whole behind the reader's.
  const std::vector<Case> cases = {
      {"SWX = 1\nSWDRA = 1\n", [&](TextFile& f) { RSINTR(f, "SWDRA", i); },
       "RSINTR\\SWDRASKPLBL\\SWDRA error label verification"},
      {"SWDRA = ! none\n", [&](TextFile& f) { RSINTR(f, "SWDRA", i); }, "RSINTR\\SWDRA not found"},
      {"SWDRA = x\n", [&](TextFile& f) { RSINTR(f, "SWDRA", i); },
       "RSINTR\\SWDRA'x' is not a valid integer value"},
      {"* only comments\n\n", [&](TextFile& f) { RSINTR(f, "SWDRA", i); }, "RSINTR\\SWDRAEnd of file"},
      {"SWDRA 1\n", [&](TextFile& f) { RSINTR(f, "SWDRA", i); },
       "RSINTR\\SWDRASKPLBL\\SWDRA error no \"=\" behind the label"},
      {"LAT = 1,5\n", [&](TextFile& f) { RSREAR(f, "LAT", d); },
       "RSREAR\\LAT'1,5' is not a valid floating point value"},
      {"PROJECT = abc\n", [&](TextFile& f) { RSCHAR(f, "PROJECT", s); }, "RSCHAR\\PROJECT not found"},
      {"PROJECT = '' \n", [&](TextFile& f) { RSCHAR(f, "PROJECT", s); }, "RSCHAR\\PROJECT not found"},
      {"PROJECT = 'abc\n", [&](TextFile& f) { RSCHAR(f, "PROJECT", s); }, "RSCHAR\\PROJECT not found"},
      {"PROJECT = ! 'abc'\n", [&](TextFile& f) { RSCHAR(f, "PROJECT", s); }, "RSCHAR\\PROJECT not found"},
  };
  for (const Case& c : cases) {
    Keyfile k(c.text);
    EXPECT_EQ(failure([&] { c.read(*k.f); }), c.message) << c.text;
  }
  // The failing reads left their targets alone, so a caller's default survives an error.
  EXPECT_EQ(i, 7);
  EXPECT_EQ(s, "keep");
}

TEST(VadUtilSingle, ALongerWordPassesAndAMismatchedLineIsConsumed) {
  // SWDRAX is accepted for SWDRA because the letters between the label and the equals sign are
  // passed over, which gives 3. The SWX line then fails but is used up, so the same call made
  // again reaches SWDRA = 4.
  Keyfile k("SWDRAX = 3\nSWX = 1\nSWDRA = 4\n");
  int i = 0;
  RSINTR(*k.f, "SWDRA", i);
  EXPECT_EQ(i, 3);
  EXPECT_FALSE(failure([&] { RSINTR(*k.f, "SWDRA", i); }).isEmpty());
  RSINTR(*k.f, "SWDRA", i);
  EXPECT_EQ(i, 4);
}

TEST(VadUtilInteractive, YesKeepsTheValueAndGoesOnBehindTheLine) {
  ScriptedDialogs dialogs;
  Keyfile k("SWDRA = x\nSWHEA = 1\n");
  int swdra = 5, swhea = 0;
  RSINTRI(*k.f, "SWDRA", swdra);
  RSINTRI(*k.f, "SWHEA", swhea);
  EXPECT_EQ(swdra, 5);
  EXPECT_EQ(swhea, 1);
  // Only the unreadable line asked; the good SWHEA line was read without a dialog.
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "RSINTRI\\SWDRA reading error, Continue?");
  EXPECT_EQ(dialogs.shown[0].kind, BoxKind::Confirmation);
  EXPECT_EQ(dialogs.shown[0].buttons, BoxButtons::YesNo);
}

TEST(VadUtilInteractive, NoRaisesWithTheCause) {
  ScriptedDialogs dialogs;
  dialogs.answers = {Answer::No, Answer::No, Answer::No};
  double d = 0;
  QString s;
  int a[3];
  // Each refused read still uses up its line, which lets the next reader find its own key in the
  // same file. The dialog text names only routine and label; the cause appears in the error raised
  // after No.
  Keyfile k("LAT = \nPROJECT = abc\nSSRUN = 1 2\n* end\n");
  EXPECT_EQ(failure([&] { RSREARI(*k.f, "LAT", d); }), "RSREARI\\LAT not found");
  EXPECT_EQ(failure([&] { RSCHARI(*k.f, "PROJECT", s); }), "RSCHARI\\PROJECT not found");
  EXPECT_EQ(failure([&] { RFINTRI(*k.f, "SSRUN", a); }), "RFINTRI\\SSRUN not enough items");
  EXPECT_EQ(dialogs.texts(), QStringList({"RSREARI\\LAT reading error, Continue?",
                                          "RSCHARI\\PROJECT reading error, Continue?",
                                          "RFINTRI\\SSRUN reading error, Continue?"}));
}

TEST(VadUtilArray, ReadsOverLinesUpToTheCommentLine) {
  // SSRUN takes 1 1 from its own line, passes the empty line and takes 1990, then reads on through
  // "* next". TEMPI gathers 2 + 1 + 2 = 5 items in the same way and returns that count in n.
  Keyfile k("SSRUN = 1 1\n\n1990\n* next\nTEMPI = 1.0 2.0\n  3.0\n\n 4.5 5\n* end\nNEXT = 1\n");
  int ssrun[3] = {};
  RFINTR(*k.f, "SSRUN", ssrun);
  EXPECT_EQ(ssrun[0], 1);
  EXPECT_EQ(ssrun[2], 1990);
  double t[10] = {};
  int n = 0;
  RAREARI(*k.f, "TEMPI", t, n);
  EXPECT_EQ(n, 5);
  EXPECT_DOUBLE_EQ(t[3], 4.5);
  EXPECT_DOUBLE_EQ(t[4], 5.0);
  int next = 0;
  RSINTR(*k.f, "NEXT", next);  // the comment line ending the array was consumed
  EXPECT_EQ(next, 1);
}

TEST(VadUtilArray, CountsAndCapacity) {
  int four[3];
  // RFINTR wants exactly as many items as the array holds. Four for three places and two for three
  // places are refused with the same message.
  Keyfile more("SSRUN = 1 1 1990 7\n* x\n");
  EXPECT_EQ(failure([&] { RFINTR(*more.f, "SSRUN", four); }), "RFINTR\\SSRUN not enough items");
  Keyfile fewer("SSRUN = 1 1\n* x\n");
  EXPECT_EQ(failure([&] { RFINTR(*fewer.f, "SSRUN", four); }), "RFINTR\\SSRUN not enough items");

  // Items beyond the capacity are counted, not stored; the reading stops
  // once the capacity is reached.
  QString names[2];
  int n = 0;
  Keyfile strings("NAMES = 'a b' '' 'c'\n'd'\n");
  RACHAR(*strings.f, "NAMES", names, n);
  // The count covers the whole first line, the empty string included, so n is 3 for an array of 2.
  // A caller must bound its loops by the capacity and not by n alone.
  EXPECT_EQ(n, 3);
  EXPECT_EQ(names[0], "a b");
  EXPECT_EQ(names[1], "");

  // The end of the file ends an array.
  double v[5];
  // The last line has no line end, and its item still counts.
  Keyfile atEnd("V = 1 2\n 3");
  RAREARI(*atEnd.f, "V", v, n);
  EXPECT_EQ(n, 3);

  ScriptedDialogs dialogs;
  dialogs.answers = {Answer::No};
  // Everything behind the exclamation mark is comment, so the array ends at the comment line
  // without an item.
  Keyfile zero("V = ! none\n* x\n");
  EXPECT_EQ(failure([&] { RAREARI(*zero.f, "V", v, n); }), "RAREARI\\Vzero items");
}

TEST(VadUtilArray, AFollowingKeyedLineIsTakenForItems) {
  ScriptedDialogs dialogs;
  dialogs.answers = {Answer::No, Answer::Yes};
  double v[10] = {};
  int n = -1;
  // No comment line closes this array and its capacity is not reached, so the reader goes on into
  // the next keyed line and tries SWX as a number.
  Keyfile k("V = 1 2\n 3\nSWX = 1\n");
  EXPECT_EQ(failure([&] { RAREARI(*k.f, "V", v, n); }), "RAREARI\\V'SWX' is not a valid floating point value");

  // Going on keeps the items stored and the count of the completed lines;
  // the next key is read behind the failing line.
  Keyfile on("V = 1 2\n 3 x 4\nW = 9\n");
  RAREARI(*on.f, "V", v, n);
  // The two items of the first line are counted. The 3 ahead of the bad x is already stored in
  // v[2], but its line was not completed and adds nothing to n.
  EXPECT_EQ(n, 2);
  EXPECT_DOUBLE_EQ(v[2], 3.0);
  int w = 0;
  RSINTR(*on.f, "W", w);
  EXPECT_EQ(w, 9);
}

TEST(VadUtilJump, FindsAKeyAnywhereAndReportsAMissingOne) {
  Keyfile k("* c\nA = 1\nTABLE 1 2\nMETFIL = 'x'\nB = 2\n");
  QString s;
  int b = 0;
  RSINTR(*k.f, "A", b);
  // The jump stops ahead of the key's line, so the reader that follows still finds the label.
  // TABLE, a line without an equals sign, does not stop the search.
  JMPLBL(*k.f, "B");
  RSINTR(*k.f, "B", b);
  EXPECT_EQ(b, 2);
  JMPLBL(*k.f, "metfil");  // backwards too
  RSCHAR(*k.f, "METFIL", s);
  EXPECT_EQ(s, "x");
  EXPECT_EQ(failure([&] { JMPLBL(*k.f, "SWZIR"); }), "JMPLBL\\SWZIREnd of file");
  Keyfile one("A = 1\n");
  SkipLine(*one.f);
  EXPECT_EQ(failure([&] { SkipLine(*one.f); }), "SkipLine\\Read beyond end of file");
}

TEST(VadUtilLines, AnaLinClasses) {
  struct Case {
    const char* line;
    bool blank, comment, note;
  };
  // Only spaces make a line blank; a tab does not. Blanks may stand ahead of the comment mark, and
  // a note is a comment with a c or C directly behind the mark.
  for (const Case& c : std::vector<Case>{{"", true, false, false},
                                         {"   ", true, false, false},
                                         {"\t", false, false, false},
                                         {"* x", false, true, false},
                                         {"  ! x", false, true, false},
                                         {"*c note", false, true, true},
                                         {"!C", false, true, true},
                                         {"*", false, true, false},
                                         {"A = 1", false, false, false}}) {
    bool blank, comment, note;
    AnaLin(c.line, blank, comment, note);
    EXPECT_EQ(blank, c.blank) << c.line;
    EXPECT_EQ(comment, c.comment) << c.line;
    EXPECT_EQ(note, c.note) << c.line;
  }
  // Two blanks, five letters and the equals sign make 8 characters.
  EXPECT_EQ(SKPLBL("  Swdra=2", "SWDRA"), 8);
}

TEST(VadUtilSplit, WordsQuotedAndMixed) {
  int n = 0;
  QStringList items;
  // The second argument is the number of items wanted, and 0 takes any number. The last one is the
  // kind of item: 1 for bare words, 2 for quoted strings. An exclamation mark outside quotes ends
  // the row, so 'e' is not an item.
  ExtDat("Reruns", 3, " 'a'   'b c' 'd' ! x 'e'", n, items, 2);
  EXPECT_EQ(items, QStringList({"a", "b c", "d"}));
  ExtDat("Dates", 0, "  1  2 1990 ! 5", n, items, 1);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(failure([&] { ExtDat("Reruns", 5, "'a' 'b'", n, items, 2); }), "ExtDat\\Reruns not enough items");
  EXPECT_EQ(failure([&] { ExtDat("Dates", 3, "1 2 3 4", n, items, 1); }), "ExtDat\\Dates not enough items");

  // ExtMix takes one kind for each item, in the order of the row.
  ExtMix("Mix", 3, " 12 'a b'  3.5 ! 'x'", n, items, {1, 2, 1});
  EXPECT_EQ(items, QStringList({"12", "a b", "3.5"}));
  // A quote left open runs to the end of the row here, whereas RSCHAR refuses one.
  ExtMix("Mix", 2, "1 'open end", n, items, {1, 2});
  EXPECT_EQ(items, QStringList({"1", "open end"}));

  // At most 50 items: a longer row is not split beyond them and is refused.
  QString row;
  for (int i = 0; i < 60; ++i) row += QString::number(i) + " ";
  EXPECT_EQ(failure([&] { ExtDat("Row", 0, row, n, items, 1); }), "ExtDat\\Row too many items (more than 50)");
  // The items are filled in before the error is raised, so the first 50 are there in spite of it.
  EXPECT_EQ(items.size(), 50);
}

TEST(VadUtilSplit, InteractiveSplitsReturnTheItemsFound) {
  ScriptedDialogs dialogs;
  dialogs.answers = {Answer::Yes, Answer::No};
  int n = 0;
  QStringList items;
  // After Yes the caller gets two items where it asked for three, so it must look at n before it
  // indexes the list.
  ExtDatI("Output dates", 3, "1 2", n, items, 1);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(items, QStringList({"1", "2"}));
  EXPECT_EQ(failure([&] { ExtMixI("Rerun list", 2, "'a'", n, items, {2, 2}); }), "ExtMixI\\Rerun list not enough items");
  EXPECT_EQ(dialogs.texts(), QStringList({"ExtDatI\\Output dates reading error, Continue?",
                                          "ExtMixI\\Rerun list reading error, Continue?"}));
}

TEST(VadUtilDates, DayNumbersBothWays) {
  // 31 + 28 + 1 = 60 in a common year and 61 in a leap year. 1900 counts as common, being a
  // century not divisible by 400.
  EXPECT_EQ(DaToNr(1999, 3, 1), 60);
  EXPECT_EQ(DaToNr(2000, 3, 1), 61);
  EXPECT_EQ(DaToNr(1900, 3, 1), 60);
  // The day is not checked against the length of its month: 31 + 31 = 62, which is the number of 3
  // March. Only a month outside 1 to 12 raises an error.
  EXPECT_EQ(DaToNr(1999, 2, 31), 62);
  EXPECT_EQ(DaToNr(2000, 12, 31), 366);
  int m = 0, d = 0;
  NrToDa(2000, 366, m, d);
  EXPECT_EQ(m, 12);
  EXPECT_EQ(d, 31);
  NrToDa(1999, 60, m, d);
  EXPECT_EQ(m, 3);
  EXPECT_EQ(d, 1);
  NrToDa(2000, 60, m, d);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(d, 29);
  // Every day of a leap and a common year comes back as itself.
  for (int year : {1999, 2000})
    for (int nr = 1; nr <= 365 + (year == 2000); ++nr) {
      NrToDa(year, nr, m, d);
      ASSERT_EQ(DaToNr(year, m, d), nr);
    }
  EXPECT_EQ(failure([] { DaToNr(1999, 13, 1); }), "DaToNr\\month 13 outside 1..12");
}

TEST(VadUtilNumbers, PointIsTheOnlyDecimalSeparator) {
  EXPECT_DOUBLE_EQ(StrToFloat(" 1.5 "), 1.5);
  EXPECT_DOUBLE_EQ(StrToFloat("-2E-3"), -0.002);
  EXPECT_EQ(StrToInt("+12"), 12);
  for (const char* bad : {"1,5", "1,000", "", "nan", "inf", "1.5x"})
    EXPECT_THROW(StrToFloat(bad), ConvertError) << bad;
  // 3000000000 is a whole number but lies beyond 2147483647, the largest 32-bit integer.
  for (const char* bad : {"1.0", "3000000000", "", "1,0"}) EXPECT_THROW(StrToInt(bad), ConvertError) << bad;
}

TEST(VadUtilCopy, CopiesLinesAndNeverLosesTheDestination) {
  TempDir dir;
  // Line ends of the source become plain newlines, and the last line gains the one it lacks.
  dir.write("a.key", "A = 1\r\nB = 2\r\n\r\n* end");
  const QString a = QString::fromStdString(dir.file("a.key"));
  const QString b = QString::fromStdString(dir.file("b.key"));
  CopyKeyFile(a, b);
  EXPECT_EQ(dir.read("b.key"), "A = 1\nB = 2\n\n* end\n");
  // A missing source leaves the destination whole.
  EXPECT_THROW(CopyKeyFile(QString::fromStdString(dir.file("none.key")), b), FileError);
  EXPECT_EQ(dir.read("b.key"), "A = 1\nB = 2\n\n* end\n");
  // A copy onto itself keeps the file.
  CopyKeyFile(b, b);
  EXPECT_EQ(dir.read("b.key"), "A = 1\nB = 2\n\n* end\n");
  EXPECT_THROW(CopyKeyFile(a, QString::fromStdString(dir.file("no/such/folder.key"))), FileError);

  // A full disk: the run's key file stays as it was.
  SmallFileSystem small(dir.path() / "small", "64k");
  if (!small.mounted()) GTEST_SKIP() << small.why();
  // The key file has to be written before the disk is filled, as there is no room for it
  // afterwards.
  dir.write("small/VADO.KEY", "KEPT = 1\n");
  small.fill();
  const QString run = QString::fromStdString(dir.file("small/VADO.KEY"));
  try {
    CopyKeyFile(a, run);
    ADD_FAILURE() << "no failure";
  } catch (const FileError& e) {
    EXPECT_EQ(QString::fromStdString(e.what()), "Cannot save file \"" + run + "\": No space left on device");
  }
  EXPECT_EQ(dir.read("small/VADO.KEY"), "KEPT = 1\n");
}

TEST(VadUtilGrid, CheckNumGridLooksAtFilledCellsFromTheFirstGiven) {
  // Cells are addressed by column first, then row. Row 0 is the header, so row 5 is the last of
  // the widget's five rows.
  QTableWidget grid(5, 3);  // grid rows 0 (header) .. 5
  SetCells(&grid, 0, 0, "Comp. #");
  SetCells(&grid, 0, 1, "one");
  SetCells(&grid, 1, 1, "1.5");
  SetCells(&grid, 2, 5, "-3E2");
  // Column 0 holds the text "one" but lies before the first column given, and the empty cells are
  // passed over.
  EXPECT_NO_THROW(CheckNumGrid(&grid, 1, 1));
  SetCells(&grid, 2, 4, "1,5");
  EXPECT_EQ(failure([&] { CheckNumGrid(&grid, 1, 1); }), "Non-numerical character encountered");
  // Starting at row 5 leaves out the bad cell in row 4.
  EXPECT_NO_THROW(CheckNumGrid(&grid, 1, 5));
}

}  // namespace
}  // namespace vadogui
