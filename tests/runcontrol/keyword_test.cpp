/*
 * Checks the key file readers by running them on small texts and comparing the value read, the
 * exit code, the console and the log with fixed expectations. Reader calls go through onFile,
 * which sets up a scratch folder, opens the units, runs the given callable under runProtected and
 * hands back an Outcome. Values read travel outside the Outcome, in variables that the callable
 * captures by reference, so these must outlive the call. Where whole messages are compared, blanks
 * and number layouts count as much as the words.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/tempdir.h"
#include "runcontrol/keyword.h"
#include "runcontrol/stop.h"
#include "runcontrol/units.h"

using namespace vado;

namespace {

// The name the readers put in their messages; the file itself is opened under its plain name in
// onFile. Eight characters and four blanks make twelve, and the expected messages repeat those
// blanks.
const std::string FIL = "VADO.KEY    ";
constexpr int IN = 10;
constexpr int LOG = 90;

struct Outcome {
  int code;             // 0 when the body returned
  std::string console;  // what was printed
  std::string log;      // what the log holds
};

// Runs `body` on a keyword file holding `text`, opened on unit IN, with the
// log on unit LOG, in a scratch current folder.
Outcome onFile(const std::string& text, const std::function<void()>& body) {
  // Declared before `here`, so it is destroyed after it: the current folder is given up before the
  // scratch folder goes.
  TempDir dir;
  InFolder here(dir.path());
  dir.write("VADO.KEY", text);
  openOutput(LOG, "VADO207d.LOG", "UNKNOWN");
  registerLog(LOG);
  openInput(IN, "VADO.KEY");
  // Capturing starts after the set-up, so the console text belongs to the run alone. Googletest
  // allows one capture at a time, so each start needs its GetCapturedStdout before the next.
  testing::internal::CaptureStdout();
  // closeAll runs inside the protected call as well, so that a failure while closing shows in the
  // exit code. A stop in `body` skips it.
  int code = runProtected([&] { body(); closeAll(); });
  std::string console = testing::internal::GetCapturedStdout();
  registerLog(-1);
  // Closes what a stopped body left open. It must come before the log is read back, or text still
  // buffered could be missing from it.
  closeAll();
  std::string log = dir.read("VADO207d.LOG");
  // No read leaves a file behind in the current folder.
  std::vector<std::string> left;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) left.push_back(e.path().filename().string());
  // A directory iterator gives its entries in no set order, so they are sorted before the
  // comparison.
  std::sort(left.begin(), left.end());
  // EXPECT rather than ASSERT: a fatal assertion returns without a value and does not compile in a
  // function that returns an Outcome.
  EXPECT_EQ(left, (std::vector<std::string>{"VADO.KEY", "VADO207d.LOG"}));
  return {code, console, log};
}

}  // namespace

TEST(Keyword, EdgeCasesOfTheGrammar) {
  struct Case {
    const char* name;
    std::string text;
    std::function<std::string()> read;  // what was read, as text
    std::string want;                   // expected result, or "" for a stop
    // In the cases below, 1 goes with what a reader refuses itself, such as a wrong label, no
    // value or a broken bound, and 2 with input that cannot be converted or that ends too early.
    int code;                           // expected exit code
  };
  // These helpers only build the read; it runs later, inside onFile. Hence the capture by copy:
  // the helper's parameters are gone by then, while the label literals last as long as the
  // program.
  auto text = [](const char* label, std::size_t len) {
    return [=] { return RSCHAR(IN, FIL, LOG, label, len); };
  };
  auto integer = [](const char* label) {
    return [=] { return std::to_string(RSINTR(IN, FIL, LOG, label, -100000, 100000)); };
  };
  auto real = [](const char* label, float lo, float hi) {
    return [=] {
      char buf[40];
      // Seventeen digits identify a double, so a value rounded to single precision on the way
      // would show: it would print 0.10000000149011612, not 0.10000000000000001.
      std::snprintf(buf, sizeof buf, "%.17g", RSDOUR(IN, FIL, LOG, label, lo, hi));
      return std::string(buf);
    };
  };
  auto reals = [](const char* label, int nmax, int nreq) {
    return [=] {
      double v[20] = {};
      int n = nreq;
      // An nreq of 0 selects the read that runs up to a comment line and returns its count;
      // otherwise exactly nreq values are asked for and n keeps that number. nmax may not exceed
      // the 20 places of v.
      if (nreq == 0) {
        n = RADOUR(IN, FIL, LOG, label, -1e6f, 1e6f, v, nmax);
      } else {
        RFDOUR(IN, FIL, LOG, label, -1e6f, 1e6f, v, nmax, nreq);
      }
      std::string s = std::to_string(n) + ":";
      for (int i = 0; i < n; ++i) s += " " + std::to_string(static_cast<int>(v[i]));
      // What the next read sees tells where the array left the file.
      s += " | " + RSCHAR(IN, FIL, LOG, "NEXT", 3);
      return s;
    };
  };
  const std::string pad80(79, ' ');
  // The column case: "X =" and 74 blanks take columns 1 to 77, "123" fills 78 to 80, and "456"
  // falls outside, so 123 is read. The bounds are floats but the value is a double: 0.1f is about
  // 0.1000000015, so 0.1 fails it as a lower bound and passes it as an upper one.
  const Case cases[] = {
      {"quoted path, mixed-case label", "* c\nPath = 'C:\\data\\' ! folder\n", text("PATH", 10), "C:\\data\\  ", 0},
      {"mixed-case label", "\n  CType = 1\n", integer("CTYPE"), "1", 0},
      {"no spaces around =", "PERIOD=7\n", integer("PERIOD"), "7", 0},
      {"prefix check", "SWDRAX = 1\n", integer("SWDRA"), "1", 0},
      {"tab-indented line", "\tSWDRA = 1\n", integer("SWDRA"), "", 1},
      {"other label", "SWSOLU = 1\n", integer("SWDRA"), "", 1},
      {"label differing in its first letter only", "XWDRA = 1\n", integer("SWDRA"), "", 1},
      {"no = within 80 columns", "SWDRA" + std::string(80, ' ') + "= 1\n", integer("SWDRA"), "", 1},
      {"value absent", "PERIOD =\n", integer("PERIOD"), "", 1},
      {"value is a comment", "PERIOD = ! none\n", integer("PERIOD"), "", 1},
      {"! inside a text", "PATH = 'a!b'\n", text("PATH", 3), "a!b", 0},
      {"text cut to its length", "PROJECT = 'ABCDEFGHIJK'\n", text("PROJECT", 8), "ABCDEFGH", 0},
      {"a null value leaves the text blank", "PROJECT = ,\n", text("PROJECT", 8), "        ", 0},
      {"one integer of several", "SSRUN = 1 1 2000\n", integer("SSRUN"), "1", 0},
      {"token ends in column 80", "X =" + std::string(74, ' ') + "123" + "456\n", integer("X"), "123", 0},
      {"value equal to a bound", "V = 0.5\n", real("V", 0.0f, 0.5f), "0.5", 0},
      {"0.1 below the single-precision 0.1", "V = 0.1\n", real("V", 0.1f, 1.0f), "", 1},
      {"0.1 within the single-precision 0.1", "V = 0.1\n", real("V", 0.0f, 0.1f), "0.10000000000000001", 0},
      {"array over lines, comment consumed", "X = 1 2 3\n\n4 5\n* end\nNEXT = 'abc'\n", reals("X", 10, 0), "5: 1 2 3 4 5 | abc", 0},
      {"fixed count reached, next line not read", "X = 1 2\n3\nNEXT = 'abc'\n", reals("X", 10, 3), "3: 1 2 3 | abc", 0},
      {"fixed count not reached", "X = 1 2\n* end\n", reals("X", 10, 3), "", 1},
      {"capacity reached, next line not read", "X = 1 2\n3\nNEXT = 'abc'\n", reals("X", 3, 0), "3: 1 2 3 | abc", 0},
      {"capacity reached, comment line not read", "X = 1 2 3\n* end\nNEXT = 'abc'\n", reals("X", 3, 0), "3: 1 2 3 | abc", 0},
      {"more values than the capacity on a line", "X = 1 2\n3 4\nNEXT = 'abc'\n", reals("X", 3, 0), "", 1},
      {"more values than the capacity on the next line", "X = 1 2 3\n\n4\nNEXT = 'abc'\n", reals("X", 3, 0), "", 1},
      {"commas without spaces are one item", "X = 1,2,3\n* end\nNEXT = 'abc'\n", reals("X", 10, 0), "1: 1 | abc", 0},
      {"data part ends at !", "X = 1 2 ! 3 4\n5\n* end\nNEXT = 'abc'\n", reals("X", 10, 0), "3: 1 2 5 | abc", 0},
      {"array runs into the next key", "X = 1 2 3\nNEXT = 'abc'\n", reals("X", 10, 0), "", 2},
      {"array without items", "X =\n* end\n", reals("X", 10, 0), "", 1},
      {"unconvertible integer", "PERIOD = 7.5\n", integer("PERIOD"), "", 2},
      {"unconvertible real", "V = abc\n", real("V", 0, 1), "", 2},
      {"text without closing quote", "PATH = 'abc\n", text("PATH", 8), "", 2},
      {"end of file before the key", "* only comments\n\n", integer("PERIOD"), "", 2},
  };
  for (const Case& c : cases) {
    std::string got;
    Outcome o = onFile(c.text, [&] { got = c.read(); });
    EXPECT_EQ(o.code, c.code) << c.name << "\n" << o.console;
    // After an expected stop nothing was assigned to `got`, so only the exit code is compared.
    if (c.code == 0) {
      EXPECT_EQ(got, c.want) << c.name;
    }
  }
}

// What stands beyond column 120 is not read; the log names the line that
// lost values, but not one whose rest is a comment.
TEST(Keyword, ArrayArrayLinesAre120ColumnsWide) {
  const std::string line = "X =" + std::string(100, ' ') + "7" + std::string(16, ' ') + "8\n";  // 8 in column 121
  // The "!" stands in column 106 and the 8 in column 126: the 8 is beyond the limit but already
  // part of the comment, so no value is lost.
  const std::string remark = "X =" + std::string(100, ' ') + "7 ! a remark" + std::string(10, ' ') + "8\n";
  for (const bool cut : {true, false}) {
    const std::string& first = cut ? line : remark;
    double v[5] = {};
    int n = 0;
    Outcome o = onFile("* table\n" + first + " 9" + std::string(120, ' ') + "10\n* end\n",
                       [&] { n = RADOUR(IN, FIL, LOG, "X", 0, 10, v, 5); });
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(v[0], 7);
    EXPECT_EQ(v[1], 9);
    std::string warnings;
    if (cut) {
      warnings = " Warning in file: VADO.KEY     ,line     2 of array X is cut at column 120; what stands beyond it is not read\n";
    }
    warnings += " Warning in file: VADO.KEY     ,line     3 of array X is cut at column 120; what stands beyond it is not read\n";
    EXPECT_EQ(o.log, warnings);
  }
}

TEST(Keyword, JumpsSearchFromTheTopAndSkipComments) {
  std::string file =
      "SWOPT1 = 0\n"
      "XWOPT2 = 7\n"
      "* SWOPT3 = 1 only in a comment\n"
      "SWOPT2 = 1\n"
      "  1 2 3\n"
      "SWOPT2X = 5\n";
  std::string got;
  // The first jump passes XWOPT2, which would give 7, and stops at the SWOPT2 line without
  // consuming it, so the read gives 1. The later stop comes before the append, so not even the
  // comma reaches `got`.
  Outcome o = onFile(file, [&] {
    JMPLBL(IN, FIL, LOG, "SWOPT2");
    got = std::to_string(RSINTR(IN, FIL, LOG, "SWOPT2", 0, 9));
    JMPLBL(IN, FIL, LOG, "1 2");  // a table row begins with it too
    got += "," + std::to_string(RSINTR(IN, FIL, LOG, "SWOPT1", 0, 9));
  });
  // The jump to "1 2" lands on the row, whose label check then fails.
  EXPECT_EQ(got, "1");
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.console.find("cannot read parameter: SWOPT1"), std::string::npos);

  // SWOPT3 occurs only behind a "*", which does not count as a label. Unlike the readers'
  // refusals, this message starts without a blank and has no closing line on the console.
  Outcome missing = onFile(file, [&] { JMPLBL(IN, FIL, LOG, "SWOPT3"); });
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.console, "Label: SWOPT3 not found in file: VADO.KEY    \n");
  EXPECT_EQ(missing.log, "Label: SWOPT3 not found in file: VADO.KEY    \n");
}

TEST(Keyword, MessagesOnConsoleAndLog) {
  struct Case {
    std::string text;
    std::function<void()> read;
    std::string message;  // the line on console and in the log
    std::string stop;     // the console's last line
  };
  // Room for the array reads, captured by reference; the contents are not looked at, only the
  // messages.
  double v[3];
  int iv[3];
  std::string sv[3];
  // Integers are right-aligned in ten columns. Reals take ten as well, with a mantissa below 1: 15
  // becomes 0.1500D+02, and -60.5 becomes -.6050D+02, giving up its leading zero to the sign. The
  // blanks around the comma differ between single and array reads, and between the two limits of
  // an array, so they cannot be made uniform without changing the expected text.
  const Case cases[] = {
      {"CTYPE = 1\n", [] { RSINTR(IN, FIL, LOG, "SWSCRE", 0, 2); },
       " Fatal error in file: VADO.KEY     cannot read parameter: SWSCRE", "Reading error - SKPLBL"},
      {"PERIOD =\n", [] { RSINTR(IN, FIL, LOG, "PERIOD", 0, 366); },
       " Fatal error in file: VADO.KEY     ,no items found for: PERIOD", "Reading error - RSDATA"},
      {"X = ! none\n* end\n", [&] { RADOUR(IN, FIL, LOG, "X", 0, 1, v, 3); },
       " Fatal error in file: VADO.KEY     ,no items found for: X", "Reading error - RADATA"},
      {"CTYPE = 3\n", [] { RSINTR(IN, FIL, LOG, "CTYPE", 1, 2); },
       " Fatal error in file: VADO.KEY    , the variable CTYPE =         3 while upper limit =         2",
       "Check log file"},
      {"CTYPE = 0\n", [] { RSINTR(IN, FIL, LOG, "CTYPE", 1, 2); },
       " Fatal error in file: VADO.KEY    , the variable CTYPE =         0 while lower limit =         1",
       "Check log file"},
      {"LAT = -60.5\n", [] { RSDOUR(IN, FIL, LOG, "LAT", -60.0f, 60.0f); },
       " Fatal error in file: VADO.KEY    , the variable LAT =-.6050D+02 while lower limit =-.6000D+02",
       "Check log file"},
      {"DZ = 1 15 2\n", [&] { RFDOUR(IN, FIL, LOG, "DZ", 0.0f, 10.0f, v, 3, 3); },
       " Fatal error in file: VADO.KEY     ,the variable DZ =0.1500D+02 while upper limit =0.1000D+02",
       "Check log file"},
      {"BOTCOM = 1 0 2\n", [&] { RFINTR(IN, FIL, LOG, "BOTCOM", 1, 5, iv, 3, 3); },
       " Fatal error in file: VADO.KEY     , the variable BOTCOM =         0 while lower limit =         1",
       "Check log file"},
      {"BOTCOM = 1 9 2\n", [&] { RFINTR(IN, FIL, LOG, "BOTCOM", 1, 5, iv, 3, 3); },
       " Fatal error in file: VADO.KEY     ,the variable BOTCOM =         9 while upper limit =         5",
       "Check log file"},
      {"SOLFIL = 'A'\n* end\n", [&] { RFCHAR(IN, FIL, LOG, "SOLFIL", sv, 8, 3, 2); },
       " Not enough elements found in array: SOLFIL", "Check log file"},
  };
  for (const Case& c : cases) {
    Outcome o = onFile(c.text, c.read);
    EXPECT_EQ(o.code, 1) << c.message;
    EXPECT_EQ(o.console, c.message + "\n" + c.stop + "\n");
    EXPECT_EQ(o.log, c.message + "\n");
  }
}

// A fixed-count read takes what it needs: the rest of the line that fills
// its capacity is ignored with a warning. A read up to the comment line
// refuses an array longer than its capacity, naming it, wherever the values
// beyond stand.
TEST(Keyword, ValuesBeyondTheCapacity) {
  double v[3] = {};
  // The 3 on the second line fills the third place; 4 and 5 are dropped, and the run still ends
  // with code 0.
  Outcome o = onFile("X = 1 2\n3 4 5\nNEXT = 'x'\n", [&] { RFDOUR(IN, FIL, LOG, "X", 0, 10, v, 3, 3); });
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(v[2], 3);
  EXPECT_EQ(o.log, " Warning in file: VADO.KEY     ,more values than room in array: X; the rest of the line is ignored\n");

  // The surplus stands once on the line that fills the array and once on the line after it. To
  // catch the second, the read has to look beyond a full array, yet without consuming a following
  // key, as the capacity cases of the first test require.
  for (const char* text : {"X = 1 2\n3 4 5\n* end\n", "X = 1 2 3\n4\n* end\n"}) {
    Outcome refused = onFile(text, [&] { RADOUR(IN, FIL, LOG, "X", 0, 10, v, 3); });
    EXPECT_EQ(refused.code, 1) << text;
    EXPECT_EQ(refused.log, " Fatal error in file: VADO.KEY    , the array X holds more than 3 values\n") << text;
    EXPECT_EQ(refused.console, refused.log + "Check log file\n") << text;
  }
}

TEST(Keyword, TextArraysAndLineClasses) {
  std::string sv[3];
  Outcome o = onFile("SOLFIL = 'CLAY' 'SAND'\n 'PEAT' ! third\n", [&] { RFCHAR(IN, FIL, LOG, "SOLFIL", sv, 8, 3, 3); });
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(sv[0], "CLAY    ");
  EXPECT_EQ(sv[2], "PEAT    ");
  // Left unset on purpose of the call: ANALIN fills in both flags. The tab line also shows that
  // `blank`, true from the call before, is cleared again.
  bool blank, comment;
  ANALIN("", blank, comment);
  EXPECT_TRUE(blank);
  ANALIN("   *c note", blank, comment);
  EXPECT_TRUE(comment);
  // The "*" is in column 81, outside the 80 that are examined, so the line counts as blank and not
  // as a comment.
  ANALIN(std::string(80, ' ') + "* beyond column 80", blank, comment);
  EXPECT_TRUE(blank);
  // A tab is not taken for a blank, so the line is data, which is also why a tab-indented key
  // fails its label check.
  ANALIN("\t* tab", blank, comment);
  EXPECT_FALSE(blank);
  EXPECT_FALSE(comment);
}

TEST(Keyword, TheFileNameIsATwelveCharacterFieldExceptForTexts) {
  // The file opened is still VADO.KEY; "A.KEY" serves the message only. Its five characters are
  // filled up with seven blanks here, whereas RSCHAR prints the name as given.
  Outcome number = onFile("CTYPE = 1\n", [] { RSINTR(IN, "A.KEY", LOG, "SWSCRE", 0, 2); });
  EXPECT_EQ(number.log, " Fatal error in file: A.KEY        cannot read parameter: SWSCRE\n");
  Outcome text = onFile("CTYPE = 1\n", [] { RSCHAR(IN, "A.KEY", LOG, "PATH", 8); });
  EXPECT_EQ(text.log, " Fatal error in file: A.KEY cannot read parameter: PATH\n");
}
