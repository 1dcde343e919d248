/*
 * Exercises numbered file units, record positioning in input files and the rules for building and
 * finding file names. Units are shared by the whole program, so each test closes what it opened
 * before the next one counts free numbers. The name tests cover blank-padded text of fixed width
 * and lookup that ignores case.
 */
#include <gtest/gtest.h>

#include "common/tempdir.h"
#include "runcontrol/filenames.h"
#include "runcontrol/stop.h"
#include "runcontrol/units.h"

using namespace vado;

TEST(Units, FindunitGivesTheFirstFreeEvenNumber) {
  TempDir dir;
  // The search begins at the first even number not below the argument.
  EXPECT_EQ(FINDUNIT(9), 10);
  openOutput(10, dir.file("a.txt"), "UNKNOWN");
  EXPECT_EQ(FINDUNIT(9), 12);
  EXPECT_EQ(FINDUNIT(10), 12);
  closeUnit(10);
  EXPECT_EQ(FINDUNIT(9), 10);
}

TEST(Units, OpenStatusesAndRecordPositioning) {
  TempDir dir;
  std::string name = dir.file("out.wba");
  // FINDUNIT returns a unit that is free, so this line must vanish without a stop or a file.
  writeLine(FINDUNIT(10), "nothing is written to a unit that is not open");
  OutFile& f = openOutput(10, name, "UNKNOWN");
  f.line("first");
  closeUnit(10);
  // The status is accepted in either case, and UNKNOWN starts an existing file afresh: "first" is
  // gone afterwards.
  OutFile& g = openOutput(10, name, "unknown");  // replaces
  g.line("second");
  g.line("third");
  closeUnit(10);
  EXPECT_EQ(dir.read("out.wba"), "second\nthird\n");
  try {
    // The blanks after NEW do not count as part of the status.
    openOutput(10, name, "NEW    ");
    FAIL() << "NEW over an existing file must stop";
  } catch (const ModelStop& s) {
    EXPECT_EQ(s.exitCode(), EXIT_STOPPED);
    EXPECT_NE(s.detail().find(name), std::string::npos);
  }
  EXPECT_EQ(dir.read("out.wba"), "second\nthird\n");  // and leaves it alone
  openOutput(10, dir.file("fresh.inc"), "NEW");
  closeAll();
  EXPECT_TRUE(dir.exists("fresh.inc"));

  LineFile& in = openInput(12, name);
  EXPECT_EQ(*in.next(), "second");
  EXPECT_EQ(*in.next(), "third");
  EXPECT_EQ(in.next(), nullptr);
  // After the end was met, one step back leads to the last record and not to the end again.
  in.backspace();
  EXPECT_EQ(*in.next(), "third");
  in.rewind();
  EXPECT_EQ(*in.next(), "second");
  EXPECT_EQ(in.lineNumber(), 1);
  closeUnit(12);
  EXPECT_EQ(columns("abc", 5), "abc  ");
  EXPECT_EQ(columns("abcdef", 4), "abcd");
}

TEST(FileNames, JustificationAndTheFullNameRule) {
  std::string clay = "CLAY    ";
  SHIFTR(clay);
  EXPECT_EQ(clay, "    CLAY");
  // The shifted name keeps its four leading blanks, which SHIFTL moves behind the extension. The
  // length stays 12.
  std::string name = clay + ".SOL";
  SHIFTL(name);
  EXPECT_EQ(name, "CLAY.SOL    ");
  std::string blank = "    ";
  SHIFTL(blank);
  SHIFTR(blank);
  EXPECT_EQ(blank, "    ");
  EXPECT_EQ(fullFileName("/data/run1/    ", "CLAY    ", ".SOL"), "/data/run1/CLAY.SOL");
  EXPECT_EQ(fullFileName("", "  CLAY  ", ".SOL"), "CLAY.SOL");
  // Backslashes in the path become slashes.
  EXPECT_EQ(fullFileName("data\\sub\\", "CLAY", ".SOL"), "data/sub/CLAY.SOL");
  // Eight columns of name and four of extension, with the blanks moved to the end.
  EXPECT_EQ(shortFileName("VADO", ".KEY"), "VADO.KEY    ");
  EXPECT_EQ(fixedText("ABCDEFGHIJ", 8), "ABCDEFGH");
}

TEST(FileNames, AFileIsFoundWhateverTheCaseOfItsName) {
  TempDir dir;
  dir.write("clay.sol", "x");
  std::string wanted = fullFileName(dir.folder(), "CLAY", ".SOL");
  EXPECT_EQ(findFile(wanted), dir.file("clay.sol"));
  EXPECT_EQ(findFile(dir.file("clay.sol")), dir.file("clay.sol"));  // the exact name first
  EXPECT_EQ(findFile(dir.file("SAND.SOL")), "");
}
