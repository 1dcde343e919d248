#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "runcontrol/dates.h"
#include "soil/rdbbc.h"
#include "soiltest.h"

using namespace vado;
using namespace soiltest;
using readertest::withLine;

namespace {

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(VADO_SOURCE_DIR) + "/tests/soil/data/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Read {
  BBCSET bbc;
  Outcome out;
};

// The base date of the run and the first month of the agricultural year.
struct Base {
  int BDAYNR = 1, BYEAR = 2001, IYEAR = 2001, FMAY = 1;
};

Read readBBC(const std::string& text, Base b = {}) {
  TempDir dir;
  dir.write("FIELD.BBC", text);
  Read r;
  r.out = runReader(dir, [&] { RDBBC("FIELD", dir.folder(), b.BDAYNR, b.BYEAR, b.IYEAR, b.FMAY, LOG, r.bbc); });
  return r;
}

// Pairs (x, y) of a table as read.
std::vector<std::pair<double, double>> pairs(const Arr<double, 2 * MABBCROW>& tab, int n) {
  std::vector<std::pair<double, double>> p;
  for (int k = 1; k < n; k += 2) p.emplace_back(tab[k], tab[k + 1]);
  return p;
}

using Pairs = std::vector<std::pair<double, double>>;

}  // namespace

TEST(RDBBC, GroundwaterLevelTableWithTheAgriculturalYear) {
  // Base date 1 April 2001 (day 91). With FMAY 4 a February row lies in 2002:
  // 15 May 2001 is day 135 (x = 45), 15 February 2002 is 320 days after the base.
  Base b{DATONR(2001, 4, 1), 2001, 2001, 4};
  Read r = readBBC(fixture("opt1.bbc"), b);
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  EXPECT_EQ(r.bbc.SWBOTB, 1);
  EXPECT_EQ(r.bbc.NGWLTAB, 6);
  EXPECT_EQ(pairs(r.bbc.GWLTAB, r.bbc.NGWLTAB), (Pairs{{1, -50}, {45, -60}, {321, -70}}));

  // With FMAY 1 every row lies in the base year: 15 February is 45 days before the base date.
  b.FMAY = 1;
  r = readBBC(fixture("opt1.bbc"), b);
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  EXPECT_EQ(r.bbc.GWLTAB[5], -44);
}

TEST(RDBBC, BottomFluxSine) {
  Read r = readBBC(fixture("opt2sine.bbc"));
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  const BBCSET& s = r.bbc;
  EXPECT_EQ(s.SWBOTB, 2);
  EXPECT_EQ(s.SWC2, 1);
  EXPECT_EQ(s.C2MAX, 30.7);
  EXPECT_EQ(s.NQBOTAB, 732);
  EXPECT_EQ(s.QBOTAB[1], 1);
  EXPECT_EQ(s.QBOTAB[731], 366);
  // The maximum on day 30 (C2MAX taken as a whole day), the mean plus the amplitude.
  EXPECT_DOUBLE_EQ(s.QBOTAB[60], 0.1);
  EXPECT_DOUBLE_EQ(s.QBOTAB[2], -0.1 + 0.2 * std::cos(0.0172 * -29));
  EXPECT_DOUBLE_EQ(s.QBOTAB[732], -0.1 + 0.2 * std::cos(0.0172 * 336));

  // A run based on 1 November 2000 meets day 30 of 2001 as its day 91 (366 - 306 + 30 + 1).
  r = readBBC(fixture("opt2sine.bbc"), {DATONR(2000, 11, 1), 2000, 2001, 1});
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  EXPECT_DOUBLE_EQ(r.bbc.QBOTAB[182], 0.1);
}

TEST(RDBBC, BottomFluxTable) {
  // The C2MAX line stands before the table; the values of the sine keys are not read.
  Read r = readBBC(fixture("opt2table.bbc"));
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  EXPECT_EQ(r.bbc.SWBOTB, 2);
  EXPECT_EQ(r.bbc.SWC2, 2);
  EXPECT_EQ(pairs(r.bbc.QBOTAB, r.bbc.NQBOTAB), (Pairs{{10, -0.2}, {60, 0.05}}));

  // Without a C2MAX line the table cannot be found.
  r = readBBC(withLine(fixture("opt2table.bbc"), "C2MAX", ""));
  EXPECT_EQ(r.out.code, EXIT_STOPPED);
  EXPECT_NE(r.out.log.find("Label: C2MAX not found in file: FIELD.BBC"), std::string::npos) << r.out.log;
}

TEST(RDBBC, DeepAquifer) {
  Read r = readBBC(fixture("opt3.bbc"));
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  const BBCSET& s = r.bbc;
  EXPECT_EQ(s.SWBOTB, 3);
  EXPECT_EQ(s.SHAPE, 0.8);
  EXPECT_EQ(s.HDRAIN, -100);
  EXPECT_EQ(s.RIMLAY, 400);
  EXPECT_EQ(s.AQAVE, -90);
  EXPECT_EQ(s.AQAMP, 10);
  EXPECT_EQ(s.AQTAMX, 60);
  EXPECT_EQ(s.AQTMAX, 60);
  EXPECT_DOUBLE_EQ(s.AQOMEGA, 6.28318 / 365);

  // The maximum of day 60 in a run based on 1 November 2000 is its day 121.
  r = readBBC(fixture("opt3.bbc"), {DATONR(2000, 11, 1), 2000, 2001, 1});
  EXPECT_EQ(r.bbc.AQTMAX, 121);

  // The period counts only for an amplitude above 0.1 cm.
  struct Case {
    const char* amp;
    const char* per;
    double omega;
  };
  for (Case c : {Case{"10", "100", 6.28318 / 100}, Case{"0.1", "100", 6.28318 / 365},
                 Case{"0.1", "0", 6.28318 / 365}, Case{"0", "0", 6.28318 / 365}}) {
    std::string text = withLine(fixture("opt3.bbc"), "AQAMP", std::string("AQAMP = ") + c.amp + "\n");
    text = withLine(text, "AQPER", std::string("AQPER = ") + c.per + "\n");
    r = readBBC(text);
    ASSERT_EQ(r.out.code, 0) << c.amp << " " << c.per << r.out.console;
    EXPECT_DOUBLE_EQ(r.bbc.AQOMEGA, c.omega) << c.amp << " " << c.per;
  }
}

TEST(RDBBC, FluxFromGroundwaterLevelAndBottomHead) {
  Read r = readBBC(fixture("opt4.bbc"));
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  EXPECT_EQ(r.bbc.SWBOTB, 4);
  EXPECT_EQ(r.bbc.COFQHA, -0.5);
  EXPECT_EQ(r.bbc.COFQHB, -0.02);

  r = readBBC(fixture("opt5.bbc"));
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  EXPECT_EQ(r.bbc.SWBOTB, 5);
  EXPECT_EQ(pairs(r.bbc.HBOTAB, r.bbc.NHBOTAB), (Pairs{{1, -200}, {365, 10}}));
}

TEST(RDBBC, OptionsWithoutSettings) {
  for (int n : {6, 7, 8}) {
    Read r = readBBC(fixture("opt" + std::to_string(n) + ".bbc"));
    ASSERT_EQ(r.out.code, 0) << n << r.out.console;
    EXPECT_EQ(r.bbc.SWBOTB, n);
  }
  // Option 8 is only reached through every switch before it.
  Read r = readBBC(withLine(fixture("opt8.bbc"), "SWOPT7", ""));
  EXPECT_EQ(r.out.code, EXIT_STOPPED);
  EXPECT_NE(r.out.log.find("Label: SWOPT7 not found"), std::string::npos) << r.out.log;
}

TEST(RDBBC, Refusals) {
  std::string rows;
  for (int k = 0; k < 367; ++k) rows += " 1 1 -100\n";
  struct Case {
    std::string text;
    std::string log;  // what the log must name
  };
  const std::string aq = fixture("opt3.bbc");
  for (const Case& c : {
           Case{withLine(fixture("opt8.bbc"), "SWOPT8", "SWOPT8 = 0\n"), "FIELD.BBC   , none of the switches SWOPT1 .. SWOPT8 is 1"},
           Case{"SWOPT1 = 1\n" + rows + "* end\n", "FIELD.BBC   , the groundwater level table holds more than 366 rows"},
           Case{withLine(aq, "RIMLAY", "RIMLAY = 0.0\n"), "the variable RIMLAY =0.0000D+00 should be larger than 0"},
           Case{withLine(aq, "AQPER", "AQPER = 0\n"), "the variable AQPER =0.0000D+00 should be larger than 0"},
           Case{withLine(aq, "RIMLAY", "RIMLAY = 1.0E-50\n"), "the variable RIMLAY =0.1000D-49 should be larger than 0"},
           Case{withLine(aq, "SHAPE", "SHAPE = 1.5\n"), "the variable SHAPE ="},
           Case{"SWOPT1 = 1\n 15 13 -100\n* end\n", "the date with day        15 and month        13 is not a valid date"},
       }) {
    Read r = readBBC(c.text);
    EXPECT_EQ(r.out.code, EXIT_STOPPED) << c.log;
    EXPECT_NE(r.out.console.find("Check log file"), std::string::npos) << c.log;
    EXPECT_NE(r.out.log.find(c.log), std::string::npos) << r.out.log;
  }

  // A table must have a row before the end of the file.
  EXPECT_EQ(readBBC("SWOPT1 = 1\n* no rows\n").out.code, EXIT_READERROR);

  TempDir dir;
  BBCSET bbc;
  Outcome o = runReader(dir, [&] { RDBBC("NONE", dir.folder(), 1, 2001, 2001, 1, LOG, bbc); });
  EXPECT_EQ(o.code, EXIT_STOPPED);
  EXPECT_NE(o.console.find("The .BBC file was not found: VADO stopped !"), std::string::npos);
  EXPECT_NE(o.log.find("VADO can not find the input file\n" + dir.folder() + "NONE.BBC\n"), std::string::npos) << o.log;
}
