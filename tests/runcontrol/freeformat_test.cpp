#include <gtest/gtest.h>

#include <cmath>

#include "runcontrol/freeformat.h"
#include "runcontrol/stop.h"

using namespace vado;

namespace {
// The exit code and detail of the stop that `f` raises.
template <class F>
ModelStop stopOf(F f) {
  try {
    f();
  } catch (const ModelStop& s) {
    return s;
  }
  ADD_FAILURE() << "no stop";
  return ModelStop("", 0);
}
}  // namespace

TEST(FreeFormat, ValuesOfEachKindWithBlankAndCommaSeparators) {
  LineFile f;
  f.assign("  'CLAY 1'  3, -2.5e1 , .5D-1 7 +4. rest of the line\nnext 9\n", "A.TXT");
  int i = 0, j = 0;
  double a = 0, b = 0, c = 0;
  std::string name;
  ListReader(f, "row").read(name, 8).read(i).read(a).read(b).read(c);
  EXPECT_EQ(name, "CLAY 1  ");
  EXPECT_EQ(i, 3);
  EXPECT_DOUBLE_EQ(a, -25.0);
  EXPECT_DOUBLE_EQ(b, 0.05);
  EXPECT_DOUBLE_EQ(c, 7.0);  // an integer text reads as a real
  // The rest of the record is ignored: the next read starts on the next line.
  std::string word;
  ListReader(f, "row").read(word, 3).read(j);
  EXPECT_EQ(word, "nex");  // a single word may stand unquoted, cut to its length
  EXPECT_EQ(j, 9);
}

TEST(FreeFormat, ContinuesOnTheNextRecordAndSkipsBlankRecords) {
  LineFile f;
  f.assign("1 2\n\n   \n3\n4\n", "A.TXT");
  int v[3] = {};
  ListReader(f, "row").read(v[0]).read(v[1]).read(v[2]);
  EXPECT_EQ(v[2], 3);
  int w = 0;
  ListReader(f, "row").read(w);
  EXPECT_EQ(w, 4);
}

TEST(FreeFormat, CountsTheValuesOfOneRecord) {
  EXPECT_EQ(countValues(""), 0);
  EXPECT_EQ(countValues("   "), 0);
  EXPECT_EQ(countValues(" 1 2.5 -3e1 "), 3);
  // Null values count; a trailing separator adds none; a quoted text with
  // blanks is one value.
  EXPECT_EQ(countValues("1,,3,"), 3);
  EXPECT_EQ(countValues("1, ,3"), 3);
  EXPECT_EQ(countValues("'a b' 2"), 2);
}

TEST(FreeFormat, NullValuesLeaveTheirVariable) {
  LineFile f;
  f.assign("1,,3\r\n", "A.TXT");  // CRLF line ends are read as LF
  int a = 0, b = 42, c = 0;
  ListReader(f, "row").read(a).read(b).read(c);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 42);
  EXPECT_EQ(c, 3);
}

TEST(FreeFormat, UnreadableValuesAreReadErrorsNamingFileAndLine) {
  struct Case { const char* text; const char* kind; };
  const Case cases[] = {
      {"\n\n 1.5", "int"},      // a decimal point in an integer
      {"\n\n abc", "real"},
      {"\n\n nan", "real"},
      {"\n\n inf", "real"},
      {"\n\n 0x1p3", "real"},
      {"\n\n 1e999", "real"},
      {"\n\n 99999999999", "int"},
      {"\n\n 1.2.3", "real"},
      {"\n\n 'abc", "text"},     // no closing quote
      {"\n\n 'abc'", "int"},
      {"\n\n", "real"},          // end of file
  };
  for (const Case& c : cases) {
    LineFile f;
    f.assign(c.text, "WEATHER.001");
    ModelStop s = stopOf([&] {
      ListReader r(f, "the weather record");
      int i; double d; std::string t;
      if (std::string(c.kind) == "int") {
        r.read(i);
      } else if (std::string(c.kind) == "real") {
        r.read(d);
      } else {
        r.read(t, 8);
      }
    });
    EXPECT_EQ(s.exitCode(), EXIT_READERROR) << c.text;
    EXPECT_NE(s.detail().find("WEATHER.001"), std::string::npos) << s.detail();
    EXPECT_NE(s.detail().find("the weather record"), std::string::npos) << s.detail();
    if (std::string(c.text) != "\n\n") {
      EXPECT_NE(s.detail().find("line 3"), std::string::npos) << s.detail();
    }
  }
}

TEST(FreeFormat, RealsReadAsTheNearestDouble) {
  struct Case { const char* text; double want; };
  const Case cases[] = {
      {"0.1", 0.1},
      {"-0.0", -0.0},
      {"+.5e1", 5.0},
      {"2.5D-3", 0.0025},
      {"0.000001234", 1.234e-6},
      {"1e22", 1e22},
      {"1e23", 1e23},                            // beyond the exact powers of ten
      {"9007199254740992", 9007199254740992.0},  // 2^53
      {"9007199254740993", 9007199254740992.0},  // halfway, to even
      {"9007199254740995", 9007199254740996.0},
      {"12345678901234567890", 12345678901234567890.0},
      {"0.30000000000000000000001", 0.3},        // more digits than an integer holds
      {"4.9406564584124654e-324", 4.9406564584124654e-324},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"-99.9", -99.9},
  };
  for (const Case& c : cases) {
    double v = 0;
    ASSERT_TRUE(parseReal(c.text, v)) << c.text;
    EXPECT_EQ(v, c.want) << c.text;
    EXPECT_EQ(std::signbit(v), std::signbit(c.want)) << c.text;
  }
}

TEST(FreeFormat, UnderflowReadsAsZeroAndTextReaderDoesNotContinue) {
  double d = 1;
  ListReader("1e-400", "X", 1, "v").read(d);
  EXPECT_EQ(d, 0.0);
  int a = 0, b = 0;
  ModelStop s = stopOf([&] { ListReader("5", "VADO.KEY", 7, "SSRUN").read(a).read(b); });
  EXPECT_EQ(a, 5);
  EXPECT_EQ(s.exitCode(), EXIT_READERROR);
  EXPECT_NE(s.detail().find("line 7"), std::string::npos);
}
