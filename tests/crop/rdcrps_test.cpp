/*
 * Feeds RDCRPS variants of one simple crop file and checks what it stores, or how it stops. A test
 * edits the fixture's text, readCrp writes the result to a temporary folder and runs the reader on
 * it, and the test then looks at the exit code, the console, the log and the filled parameters.
 * Where values are compared, the exit code is asserted first. The missing-file test calls the
 * reader itself, because readCrp puts a file in place.
 */
#include "crop/rdcrps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "croptest.h"

using namespace vado;
using croptest::fixture;
using croptest::replaced;

namespace {

struct Read {
  std::unique_ptr<CROPSPAR> p = std::make_unique<CROPSPAR>();
  croptest::Outcome outcome;
};

// The name goes in padded with blanks to eight characters while the file on disk is plain
// CROP.CRP, so the reader has to drop the blanks to find it. The TempDir object ends with this
// call; tests work from the texts kept in the outcome.
Read readCrp(const std::string& text) {
  TempDir dir;
  dir.write("CROP.CRP", text);
  Read r;
  r.outcome = croptest::run(dir, [&] { RDCRPS("CROP    ", dir.folder(), croptest::LOG, *r.p); });
  return r;
}

// The width of the ten slices over which the root density is integrated.
const double WIDTH = static_cast<double>(0.1f);

}  // namespace

TEST(Rdcrps, ReadsTheFileAsTheEditorWritesIt) {
  Read r = readCrp(fixture("simple.crp"));
  ASSERT_EQ(r.outcome.code, 0) << r.outcome.console;
  const CROPSPAR& p = *r.p;
  EXPECT_EQ(p.IDEV, 1);
  EXPECT_EQ(p.LCC, 4);
  EXPECT_EQ(p.KDIF, 0.60);
  EXPECT_EQ(p.KDIR, 0.75);
  EXPECT_EQ(p.SWGC, 1);
  // Tables count from 1, with x at the odd and y at the even places, and the N field counts
  // numbers, not pairs: the pairs 0 0, 1 4 and 2 2 give 6, and GCTB[4] is the 4 of the second
  // pair.
  ASSERT_EQ(p.NGCTB, 6);
  EXPECT_EQ(p.GCTB[4], 4.0);
  EXPECT_EQ(p.SWCF, 1);
  ASSERT_EQ(p.NCFTB, 6);
  EXPECT_EQ(p.CFTB[6], 1.0);
  ASSERT_EQ(p.NRDTB, 6);
  EXPECT_EQ(p.RDTB[4], 50.0);
  ASSERT_EQ(p.NKYTB, 4);
  EXPECT_EQ(p.KYTB[3], 1.0);
  EXPECT_EQ(p.HLIM1, -10.0);
  EXPECT_EQ(p.HLIM2U, -25.0);
  EXPECT_EQ(p.HLIM2L, -25.0);
  EXPECT_EQ(p.HLIM3H, -400.0);
  EXPECT_EQ(p.HLIM3L, -800.0);
  EXPECT_EQ(p.HLIM4, -8000.0);
  EXPECT_EQ(p.RSC, 70.0);
  EXPECT_EQ(p.ADCRH, 0.5);
  EXPECT_EQ(p.ADCRL, 0.1);
  EXPECT_EQ(p.ECMAX, 1.7);
  EXPECT_EQ(p.ECSLOP, 10.0);
  EXPECT_EQ(p.COFAB, 0.25);
  // A constant density scales to 1 over ten slices of the single-precision
  // width: just below 1.
  ASSERT_EQ(p.NRDCTB, 4);
  EXPECT_EQ(p.RDCTB[1], 0.0);
  EXPECT_EQ(p.RDCTB[3], 1.0);
  for (int i : {2, 4}) {
    EXPECT_NEAR(p.RDCTB[i], 1.0 / (10 * WIDTH), 1e-15);
    // The expected value is about 0.999999985, some 1.5e-8 below 1, so this fails if the slices
    // are taken as exactly 0.1 wide.
    EXPECT_GT(std::fabs(p.RDCTB[i] - 1.0), 1e-9);
  }
}

TEST(Rdcrps, ScalesALinearRootDensityByTheMidpointRule) {
  // Densities 1 at the top to 0 at the bottom: the ten midpoints sum to 5.
  // The last, unpaired number of the table is not used.
  std::string text = replaced(fixture("simple.crp"), "        1.00   1.00\n* End of table\n\n",
                              "        1.00   0.00   0.50\n* End of table\n\n");
  Read r = readCrp(text);
  ASSERT_EQ(r.outcome.code, 0) << r.outcome.console;
  ASSERT_EQ(r.p->NRDCTB, 4);
  // Densities at the midpoints run from 0.95 down to 0.05, so the integral is 5 * WIDTH and the
  // top density of 1 becomes just under 2.
  EXPECT_NEAR(r.p->RDCTB[2], 1.0 / (5 * WIDTH), 1e-14);
  EXPECT_EQ(r.p->RDCTB[4], 0.0);
}

TEST(Rdcrps, SkipsTheKeysOfTheOtherDevelopmentMethod) {
  // Fixed length without any temperature-sum line.
  std::string fixed = fixture("simple.crp");
  for (const char* key : {"  TSUMEA =", "  TSUMAM =", "  TBASE  ="}) {
    std::size_t at = fixed.find(key);
    ASSERT_NE(at, std::string::npos);
    // The + 1 takes the newline along, so the line goes as a whole and leaves no empty one behind.
    fixed.erase(at, fixed.find('\n', at) + 1 - at);
  }
  Read a = readCrp(fixed);
  ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
  EXPECT_EQ(a.p->LCC, 4);

  // Temperature sums without the LCC line.
  std::string sums = replaced(fixture("simple.crp"), "  IDEV = 1", "  IDEV = 2");
  sums = replaced(sums, "  LCC  =     4 ! Length of the crop cycle [1..366 days, I]\n", "");
  sums = replaced(sums, "TSUMEA =  ", "TSUMEA = 1100.5");
  sums = replaced(sums, "TSUMAM =  ", "TSUMAM = 800");
  sums = replaced(sums, "TBASE  =  ", "TBASE  = -2.5");
  Read b = readCrp(sums);
  ASSERT_EQ(b.outcome.code, 0) << b.outcome.console;
  EXPECT_EQ(b.p->IDEV, 2);
  // With IDEV 2 a file without LCC is accepted, and the field is expected to hold 0.
  EXPECT_EQ(b.p->LCC, 0);
  EXPECT_EQ(b.p->TSUMEA, 1100.5);
  EXPECT_EQ(b.p->TSUMAM, 800.0);
  EXPECT_EQ(b.p->TBASE, -2.5);
  EXPECT_EQ(b.p->KDIF, 0.60);
}

TEST(Rdcrps, RangesOfTheTablesFollowTheirSwitches) {
  struct Case {
    const char* from;
    const char* to;
    bool accepted;
    const char* label;
  };
  // Each row makes one edit to a file that is accepted as it stands. Two tables end in the pair
  // 1.00 1.00, so the text after the end mark tells them apart: stars follow KYTB, an empty line
  // follows RDCTB.
  const Case cases[] = {
      {"  SWGC = 1", "  SWGC = 2", false, "GCTB"},  // leaf area 4 is no soil cover
      {"        1.00   4.00", "        1.00   12.0", true, ""},
      {"        1.00   4.00", "        1.00   12.5", false, "GCTB"},
      {"        1.00    1.20", "        1.00    5.00", false, "CFTB"},
      {"  SWCF = 1", "  SWCF = 2", true, ""},  // 1.2 cm of crop height
      {"        1.00   50.00", "        1.00 1000.01", false, "RDTB"},
      {"        1.00   1.00\n* End of table\n***", "        1.00   5.01\n* End of table\n***", false, "KYTB"},
      {"        1.00   1.00\n* End of table\n\n", "        1.00 100.01\n* End of table\n\n", false, "RDCTB"},
      {"  LCC  =     4", "  LCC  =   367", false, "LCC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    Read r = readCrp(replaced(fixture("simple.crp"), c.from, c.to));
    if (c.accepted) {
      EXPECT_EQ(r.outcome.code, 0) << r.outcome.console;
    } else {
      EXPECT_EQ(r.outcome.code, EXIT_STOPPED);
      EXPECT_NE(r.outcome.console.find("Check log file"), std::string::npos) << r.outcome.console;
      // The console only points to the log, so the name of the refused variable is looked for
      // there.
      EXPECT_NE(r.outcome.log.find(std::string("the variable ") + c.label + " ="), std::string::npos)
          << r.outcome.log;
    }
  }
}

TEST(Rdcrps, RefusesTablesThatDescribeNothing) {
  struct Case {
    const char* from;
    const char* to;
    const char* message;
  };
  // In the second row the last midpoint, 0.95, lies above the point at 0.96, so the density of 100
  // at the bottom is never sampled. The integral comes to about 1.2e-308, and 100 divided by that
  // exceeds the largest double. In the third row a single number leaves GCTB without a y.
  const Case cases[] = {
      {"        0.00   1.00\n        1.00   1.00\n", "        0.00   0.00\n        1.00   0.00\n",
       " Fatal error in file: CROP.CRP    , the root densities of RDCTB are all 0"},
      {"        0.00   1.00\n        1.00   1.00\n", "        0.00   0.00\n        0.96 2.3e-308\n        1.00 100.00\n",
       " Fatal error in file: CROP.CRP    , the root densities of RDCTB are too small to scale"},
      {"  GCTB =\n        0.00   0.00\n        1.00   4.00\n        2.00   2.00\n", "  GCTB = 1.5\n",
       " Fatal error in file: CROP.CRP    , the table GCTB holds no pair of values"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Read r = readCrp(replaced(fixture("simple.crp"), c.from, c.to));
    EXPECT_EQ(r.outcome.code, EXIT_STOPPED);
    EXPECT_NE(r.outcome.log.find(std::string(c.message) + "\n"), std::string::npos) << r.outcome.log;
    EXPECT_NE(r.outcome.console.find("Check log file"), std::string::npos);
  }
}

TEST(Rdcrps, MissingFileIsLoggedWithItsFullName) {
  TempDir dir;
  CROPSPAR p;
  // The log is compared as a whole: the name appears without its padding, directly after the
  // folder, so folder() has to end in a separator.
  croptest::Outcome o = croptest::run(dir, [&] { RDCRPS("NONE    ", dir.folder(), croptest::LOG, p); });
  EXPECT_EQ(o.code, EXIT_STOPPED);
  EXPECT_EQ(o.log, "VADO can not find the input file\n" + dir.folder() + "NONE.CRP\n");
  EXPECT_EQ(o.console, "The .CRP file was not found: VADO stopped !\n");
}
