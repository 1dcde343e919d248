// The basic drainage file: each method, the agricultural year of the
// channel tables, and the files the reader refuses.
#include <gtest/gtest.h>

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

Read readDRB(const std::string& text, int SWDIVD = 1, int BDAYNR = 1, int FMAY = 1) {
  TempDir dir;
  if (!text.empty()) dir.write("DRAINS.DRB", text);
  Read r;
  r.NRLEVS = 7;
  r.out = runReader(dir, [&] { RDDRB("DRAINS  ", dir.folder(), BDAYNR, 2001, FMAY, SWDIVD, LOG, r.drb, r.NRLEVS); });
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

std::string rows(int n, const char* row) {
  std::string t;
  for (int k = 0; k < n; ++k) t += row;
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
  std::string text = withLine(fixture("TUBES.DRB"), "1  1  -110.0", "  1  4  110.0\n  1  1  -120.0\n");
  r = readDRB(text, 1, DATONR(2001, 4, 1), 4);
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  EXPECT_EQ(r.drb.CHLTAB[1][1], 1);
  EXPECT_EQ(r.drb.CHLTAB[1][2], -110);
  EXPECT_EQ(r.drb.CHLTAB[1][3], 276);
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

TEST(RDDRB, TheLineAfterAChannelTypeIsPassedOver) {
  // The first row directly after SWDTYP1 is lost.
  Read r = readDRB(withLine(fixture("TUBES.DRB"), "* date and channel level, cm", ""));
  ASSERT_EQ(r.out.code, 0) << r.out.console;
  EXPECT_EQ(r.drb.NCHLTAB[1], 6);
  EXPECT_EQ(r.drb.CHLTAB[1][1], 91);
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

  r = readDRB(std::string(METHOD1) + rows(25, " -20.0 0.5\n"));
  EXPECT_EQ(r.out.code, 0) << r.out.console;
  r = readDRB(std::string(METHOD1) + rows(26, " -20.0 0.5\n"));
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
  std::string longTable = withLine(tubes, "1  1  -110.0", rows(367, "  1  1  -110.0\n"));
  const Case cases[] = {
      {withLine(tubes, "DRARES1", "DRARES1 = 5.0\n"), "DRARES1"},
      {withLine(tubes, "INFRES1", "INFRES1 = 0.0\n"), "INFRES1 =0.0000D+00 should be larger than 0 when infiltration is allowed"},
      {longTable, "the channel level table of level 1 holds more than 366 rows"},
      {withLine(METHOD2, "IPOS", "IPOS = 2\n") , ""},
      {withLine(withLine(METHOD2, "IPOS", "IPOS = 2\n"), "WETPER", "WETPER = 0.0\n"), "WETPER =0.0000D+00 should be larger than 0 for IPOS = 2"},
      {withLine(withLine(METHOD2, "IPOS", "IPOS = 4\n"), "KVBOT", "KVBOT = 0.0\n"), "KVBOT =0.0000D+00 should be larger than 0 for IPOS = 4"},
      {withLine(withLine(METHOD2, "IPOS", "IPOS = 4\n"), "BASEGW", "BASEGW = -100.0\n"), "lies on the impervious layer"},
      {withLine(withLine(METHOD2, "IPOS", "IPOS = 5\n"), "GEOFAC", "GEOFAC = 0.0\n"), "GEOFAC =0.0000D+00 should be larger than 0 for IPOS = 5"},
      {withLine(METHOD1, "LM1", "LM1 = 1000.1\n") + " -20 0.5\n* End\n", "LM1"},
  };
  for (const Case& c : cases) {
    Read r = readDRB(c.text);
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
