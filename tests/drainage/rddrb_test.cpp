// The basic drainage file: each method, the agricultural year of the
// channel tables, and the files the reader refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "drainage/rddrb.h"
#include "runcontrol/dates.h"
#include "runcontrol/reader_run.h"

using namespace vado;
using readertest::LOG;
using readertest::Outcome;
using readertest::runReader;
using readertest::withLine;

namespace {

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(VADO_SOURCE_DIR) + "/tests/drainage/data/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Read {
  DRBSET drb;
  int NRLEVS = 0;
  Outcome out;
};

Read readDRB(const std::string& text, int SWDIVD = 1, int BDAYNR = 1, int FMAY = 1, int BYEAR = 2001) {
  TempDir dir;
  if (!text.empty()) dir.write("DRAINS.DRB", text);
  Read r;
  r.NRLEVS = 7;
  r.out = runReader(dir, [&] { RDDRB("DRAINS  ", dir.folder(), BDAYNR, BYEAR, FMAY, SWDIVD, LOG, r.drb, r.NRLEVS); });
  return r;
}

const char* const METHOD1 =
    "* Flux table\n"
    "DRAMET = 1\n"
    "LM1 = 1000.0\n"
    "* GWL  Q\n";

const char* const METHOD2 =
    "DRAMET = 2\n"
    "IPOS   = 1\n"
    "BASEGW = -200.0\n"
    "KHTOP  = 10.0\n"
    "KHBOT  = 20.0\n"
    "KVTOP  = 2.0\n"
    "KVBOT  = 5.0\n"
    "GEOFAC = 4.8\n"
    "ZINTF  = -150.0\n"
    "LM2    = 12.5\n"
    "WETPER = 30.0\n"
    "ZBOTDR = -100.0\n"
    "ENTRES = 5.0\n"
    "* End of file\n";

// A channel level table of every day of the leap year 2004 and one more row.
std::string everyDayOf2004() {
  std::string t;
  for (int daynr = 1; daynr <= 367; ++daynr) {
    int month = 0, day = 0;
    NRTODA(2004, std::min(daynr, 366), month, day);
    t += std::to_string(day) + " " + std::to_string(month) + " -110.0\n";
  }
  return t + "* End of table\n";
}

}  // namespace

TEST(RDDRB, LevelsWithChannelTablesInTheAgriculturalYear) {
  Read r = readDRB(fixture("TUBES.DRB"));
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  const DRBSET& d = r.drb;
  EXPECT_EQ(d.DRAMET, 3);
  EXPECT_EQ(r.NRLEVS, 2);
  EXPECT_EQ(d.DRARES[1], 200.0);
  EXPECT_EQ(d.INFRES[1], 300.0);
  EXPECT_EQ(d.SWALLO[1], 1);
  EXPECT_EQ(d.L[1], 10000.0);
  EXPECT_EQ(d.ZBOTDR[1], -150.0);
  EXPECT_EQ(d.SWDTYP[1], 2);
  EXPECT_EQ(d.L[2], 2000.0);
  EXPECT_EQ(d.SWALLO[2], 3);
  EXPECT_EQ(d.SWDTYP[2], 1);
  // 1 January is day index 1; 1 April 91, 1 October 274, 31 December 365;
  // levels below the surface.
  ASSERT_EQ(d.NCHLTAB[1], 8);
  const double want[] = {1, -110, 91, -130, 274, -100, 365, -110};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(d.CHLTAB[1][k + 1], want[k]) << k;

  // Base date 1 April, FMAY 4: the January rows belong to the next year, and
  // a level given as positive is taken below the surface.
  std::string text = withLine(fixture("TUBES.DRB"), "1  1  -110.0", "");
  text = withLine(text, "1  4  -130.0", "  1  4  110.0\n");
  text = withLine(text, "31 12  -110.0", " 31 12  -110.0\n  1  1  -120.0\n");
  r = readDRB(text, 1, DATONR(2001, 4, 1), 4);
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  ASSERT_EQ(r.drb.NCHLTAB[1], 8);
  EXPECT_EQ(r.drb.CHLTAB[1][1], 1);
  EXPECT_EQ(r.drb.CHLTAB[1][2], -110);
  EXPECT_EQ(r.drb.CHLTAB[1][7], 276);
  EXPECT_EQ(r.drb.CHLTAB[1][8], -120);
}

TEST(RDDRB, SpacingOfTheLevelsOnlyWhenDrainageIsSpread) {
  // Without spreading the L lines are passed over: ZBOTDR is searched.
  Read r = readDRB(fixture("TUBES.DRB"), 0);
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  EXPECT_EQ(r.drb.L[1], 0.0);
  EXPECT_EQ(r.drb.ZBOTDR[2], -90.0);
  // With spreading the L line must follow SWALLO.
  r = readDRB(withLine(fixture("TUBES.DRB"), "L1", ""), 1);
  EXPECT_EQ(r.out.code, 1);
}

TEST(RDDRB, TheLineAfterAChannelTypeIsPassedOverUnlessItIsARow) {
  // A first row directly after SWDTYP1 is kept, also with commas; a column
  // header that is no comment line is passed over.
  for (const char* header : {"", "day month level\n", "  1,1,-110.0\n"}) {
    std::string text = withLine(fixture("TUBES.DRB"), "* date and channel level, cm", header);
    if (header[0] == ' ') text = withLine(text, "1  1  -110.0", "");
    Read r = readDRB(text);
    ASSERT_EQ(r.out.code, 0) << r.out.console;
    ASSERT_EQ(r.drb.NCHLTAB[1], 8) << header;
    EXPECT_EQ(r.drb.CHLTAB[1][1], 1) << header;
    EXPECT_EQ(r.drb.CHLTAB[1][2], -110) << header;
  }
}

TEST(RDDRB, FluxTable) {
  Read r = readDRB(std::string(METHOD1) + "  -20.0  0.5\n\n -100.0  0.1\n -200.0  0.0\n* End\n");
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  EXPECT_EQ(r.NRLEVS, 1);
  EXPECT_EQ(r.drb.L[1], 100000.0);
  EXPECT_EQ(r.drb.NQDRTAB, 6);
  const double want[] = {20, 0.5, 100, 0.1, 200, 0.0};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(r.drb.QDRTAB[k + 1], want[k]);
  EXPECT_EQ(r.drb.QDRTAB[7], 0.0);

  std::string deeper;
  for (int k = 1; k <= 26; ++k) deeper += " -" + std::to_string(10 * k) + ".0 0.5\n";
  r = readDRB(std::string(METHOD1) + deeper.substr(0, deeper.find(" -260")) + "* End\n");
  EXPECT_EQ(r.out.code, 0) << r.out.console;
  r = readDRB(std::string(METHOD1) + deeper + "* End\n");
  EXPECT_EQ(r.out.code, 1);
  EXPECT_NE(r.out.log.find("the drainage flux table holds more than 25 rows"), std::string::npos) << r.out.log;
}

TEST(RDDRB, DrainFormulaNeedsItsLabelsWhateverThePosition) {
  Read r = readDRB(METHOD2);
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  EXPECT_EQ(r.NRLEVS, 1);
  EXPECT_EQ(r.drb.IPOS, 1);
  EXPECT_EQ(r.drb.L[1], 1250.0);
  EXPECT_EQ(r.drb.KHBOT, 0.0);  // not read for position 1
  EXPECT_EQ(r.drb.ENTRES, 5.0);
  r = readDRB(withLine(METHOD2, "IPOS", "IPOS = 5\n"));
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  EXPECT_EQ(r.drb.GEOFAC, 4.8);
  EXPECT_EQ(r.drb.ZINTF, -150.0);
  // Position 1 needs no GEOFAC value, but its label.
  r = readDRB(withLine(METHOD2, "GEOFAC", ""));
  EXPECT_EQ(r.out.code, 1);
  EXPECT_NE(r.out.console.find("Label: GEOFAC not found"), std::string::npos) << r.out.console;
}

TEST(RDDRB, Refusals) {
  struct Case {
    std::string text;
    std::string log;  // in the log, before the stop "Check log file"
  };
  const std::string tubes = fixture("TUBES.DRB");
  // Without the rows of the fixture the table holds every day of 2004 and one more.
  std::string longTable = tubes;
  for (const char* row : {"1  4  -130.0", "1 10  -100.0", "31 12  -110.0"}) longTable = withLine(longTable, row, "");
  longTable = withLine(withLine(longTable, "* End of table", ""), "1  1  -110.0", everyDayOf2004());
  auto method2 = [](int ipos, const std::string& key, const std::string& line) {
    const std::string text = withLine(METHOD2, "IPOS", "IPOS = " + std::to_string(ipos) + "\n");
    return key.empty() ? text : withLine(text, key, line);
  };
  // The drain 100 cm deep, 1 m apart, 20 cm above the impervious base, in the
  // coarse layer below an interface at -80 cm. Its radial resistance
  // 100 / (pi sqrt(1000 * 0.01)) ln(20 / 1000) = -39.38 d outweighs the
  // horizontal 100^2 / (8 * 1000 * 20) = 0.06 d and the entry resistance.
  std::string ernst = method2(4, "BASEGW", "BASEGW = -120.0\n");
  ernst = withLine(withLine(withLine(ernst, "KHBOT", "KHBOT = 1000.0\n"), "KVBOT", "KVBOT = 0.01\n"), "ZINTF", "ZINTF = -80.0\n");
  ernst = withLine(withLine(withLine(ernst, "LM2", "LM2 = 1.0\n"), "WETPER", "WETPER = 1000.0\n"), "ENTRES", "ENTRES = 0.0\n");
  // Hooghoudt with a wet perimeter ten times the spacing: ln(L / WETPER) =
  // -2.30 makes the equivalent depth negative.
  std::string hooghoudt = withLine(withLine(method2(2, "LM2", "LM2 = 1.0\n"), "WETPER", "WETPER = 1000.0\n"), "BASEGW", "BASEGW = -500.0\n");
  const Case cases[] = {
      {withLine(tubes, "DRARES1", "DRARES1 = 5.0\n"), "DRARES1"},
      {withLine(tubes, "INFRES1", "INFRES1 = 0.0\n"), "INFRES1 =0.0000D+00 should be larger than 0 when infiltration is allowed"},
      {longTable, "the channel level table of level 1 holds more than 366 rows"},
      {withLine(tubes, "1 10  -100.0", "  1 3 -100.0\n"), "row 3 of the channel level table of level 1: the date 1-3 does not follow the date of the row before"},
      {withLine(tubes, "1 10  -100.0", "  1 4 -100.0\n"), "row 3 of the channel level table of level 1: the date 1-4 does not follow"},
      {withLine(tubes, "1 10  -100.0", "  1 10\n"), "row 3 of the channel level table of level 1 is short: it holds 2 values on its line, 3 are needed"},
      {std::string(METHOD1) + " -20.0 0.5\n -100.0 0.1\n -100.0 0.0\n* End\n", "row 3 of the drainage flux table: the groundwater level-.1000D+03 does not lie deeper than the row before"},
      {std::string(METHOD1) + " -20.0 0.5\n -10.0 0.1\n* End\n", "row 2 of the drainage flux table"},
      {std::string(METHOD1) + " -20.0\n 0.5\n* End\n", "row 1 of the drainage flux table is short: it holds 1 values on its line, 2 are needed"},
      {method2(2, "", ""), ""},
      {method2(2, "WETPER", "WETPER = 0.0\n"), "WETPER =0.0000D+00 should be larger than 0 for IPOS = 2"},
      {method2(1, "KHTOP", "KHTOP = 0.0\n"), "KHTOP =0.0000D+00 should be larger than 0 for IPOS = 1"},
      {method2(2, "KHTOP", "KHTOP = 0.0\n"), "KHTOP =0.0000D+00 should be larger than 0 for IPOS = 2"},
      {method2(3, "KHBOT", "KHBOT = 0.0\n"), "KHBOT =0.0000D+00 should be larger than 0 for IPOS = 3"},
      {method2(4, "KHTOP", "KHTOP = 0.0\n"), ""},  // the position's formula does not use it
      {method2(4, "KVBOT", "KVBOT = 0.0\n"), "KVBOT =0.0000D+00 should be larger than 0 for IPOS = 4"},
      {method2(4, "BASEGW", "BASEGW = -100.0\n"), "the drain of IPOS = 4 lies on the impervious layer"},
      {method2(5, "BASEGW", "BASEGW = -100.0\n"), "the drain of IPOS = 5 lies on the impervious layer"},
      {method2(5, "GEOFAC", "GEOFAC = 0.0\n"), "GEOFAC =0.0000D+00 should be larger than 0 for IPOS = 5"},
      {method2(5, "KHBOT", "KHBOT = 0.0\n"), "KHBOT =0.0000D+00 should be larger than 0 for IPOS = 5"},
      {method2(5, "ZINTF", "ZINTF = -100.0\n"), "the drain of IPOS = 5 lies at the interface (ZINTF = ZBOTDR)"},
      {ernst, "the drainage resistance for IPOS = 4 with the groundwater at the drain (ZBOTDR =-.1000D+03) is R =-.3932D+02 d; it should be larger than 0"},
      {hooghoudt, "the drainage resistance for IPOS = 2 with the groundwater at the drain"},
      // A drain on the wrong side of the interface stops at its first drainage step.
      {method2(4, "", ""), ""},
      {withLine(METHOD1, "LM1", "LM1 = 1000.1\n") + " -20 0.5\n* End\n", "LM1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    Read r = readDRB(c.text, 1, 1, 1, 2004);
    if (c.log.empty()) {
      EXPECT_EQ(r.out.code, 0) << r.out.console;
      continue;
    }
    EXPECT_EQ(r.out.code, 1) << c.log;
    EXPECT_NE(r.out.log.find(c.log), std::string::npos) << r.out.log;
    EXPECT_NE(r.out.console.find("Check log file"), std::string::npos) << c.log;
  }
  // A level that does not infiltrate needs no infiltration resistance.
  Read r = readDRB(withLine(tubes, "INFRES2", "INFRES2 = 0.0\n"));
  EXPECT_EQ(r.out.code, 0) << r.out.console;
}

TEST(RDDRB, MissingFileAndUnreadableTables) {
  Read r = readDRB("");
  EXPECT_EQ(r.out.code, 1);
  EXPECT_NE(r.out.log.find("VADO can not find the input file\n"), std::string::npos) << r.out.log;
  EXPECT_NE(r.out.log.find("DRAINS.DRB"), std::string::npos) << r.out.log;
  EXPECT_NE(r.out.console.find("The .DRB file was not found: VADO stopped !"), std::string::npos);
  // A row that is not numeric and a table without its closing comment line
  // end the model with a read error.
  r = readDRB(std::string(METHOD1) + " -20.0 x\n* End\n");
  EXPECT_EQ(r.out.code, EXIT_READERROR);
  r = readDRB(std::string(METHOD1) + " -20.0 0.5\n");
  EXPECT_EQ(r.out.code, EXIT_READERROR);
  // A bad date stops before it is converted.
  r = readDRB(withLine(fixture("TUBES.DRB"), "1  4  -130.0", "  1  13  -130.0\n"));
  EXPECT_EQ(r.out.code, 1);
}
