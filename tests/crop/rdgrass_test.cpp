/*
 * Checks RDGRASS against a grass crop file: the values it stores, the input it refuses and its
 * answer to a missing file. Edited fixture text goes through readCrp into a temporary folder, and
 * the tests judge the exit code, the texts and the filled GRASSPAR. One altered spot per case ties
 * a refusal to a single parameter or table.
 */
#include "crop/rdgrass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "croptest.h"

using namespace vado;
using croptest::fixture;
using croptest::replaced;

namespace {

struct Read {
  std::unique_ptr<GRASSPAR> p = std::make_unique<GRASSPAR>();
  croptest::Outcome outcome;
};

// The padded name must lead to GRASS.CRP, so the file name here and the name in the call have to
// change together.
Read readCrp(const std::string& text) {
  TempDir dir;
  dir.write("GRASS.CRP", text);
  Read r;
  r.outcome = croptest::run(dir, [&] { RDGRASS("GRASS   ", dir.folder(), croptest::LOG, *r.p); });
  return r;
}

}  // namespace

TEST(Rdgrass, ReadsTheFileAsTheEditorWritesIt) {
  Read r = readCrp(fixture("grass.crp"));
  ASSERT_EQ(r.outcome.code, 0) << r.outcome.console;
  const GRASSPAR& p = *r.p;
  EXPECT_EQ(p.TDWI, 1000.0);
  EXPECT_EQ(p.LAIEM, 0.63);
  EXPECT_EQ(p.RGRLAI, 0.007);
  // These tables carry their own count n of numbers and values v used from 1, day first: v[5] is
  // the day of the third pair and v[4] the value of the second. RDCTB keeps its count apart, in
  // NRDCTB.
  ASSERT_EQ(p.SLATB.n, 8);
  EXPECT_EQ(p.SLATB.v[5], 300.0);
  EXPECT_EQ(p.SLATB.v[4], 0.0023);
  EXPECT_EQ(p.SSA, 0.0004);
  EXPECT_EQ(p.SPAN, 30.0);
  EXPECT_EQ(p.TBASE, 3.0);
  EXPECT_EQ(p.KDIF, 0.6);
  EXPECT_EQ(p.KDIR, 0.75);
  EXPECT_EQ(p.EFF, 0.5);
  ASSERT_EQ(p.AMAXTB.n, 10);
  EXPECT_EQ(p.AMAXTB.v[7], 275.0);
  ASSERT_EQ(p.TMPFTB.n, 10);
  ASSERT_EQ(p.TMNFTB.n, 4);
  EXPECT_EQ(p.CVL, 0.685);
  EXPECT_EQ(p.CVR, 0.694);
  EXPECT_EQ(p.CVS, 0.662);
  EXPECT_EQ(p.Q10, 2.0);
  EXPECT_EQ(p.RML, 0.03);
  EXPECT_EQ(p.RMR, 0.015);
  EXPECT_EQ(p.RMS, 0.015);
  ASSERT_EQ(p.RFSETB.n, 4);
  ASSERT_EQ(p.FRTB.n, 4);
  EXPECT_EQ(p.FRTB.v[2], 0.3);
  EXPECT_EQ(p.FLTB.v[4], 0.6);
  EXPECT_EQ(p.FSTB.v[4], 0.4);
  EXPECT_EQ(p.PERDL, 0.05);
  ASSERT_EQ(p.RDRRTB.n, 4);
  ASSERT_EQ(p.RDRSTB.n, 4);
  EXPECT_EQ(p.HLIM3H, -200.0);
  EXPECT_EQ(p.HLIM3L, -800.0);
  EXPECT_EQ(p.RSC, 70.0);
  EXPECT_EQ(p.ECMAX, 10.0);
  EXPECT_EQ(p.ECSLOP, 5.0);
  EXPECT_EQ(p.COFAB, 0.25);
  // Densities from 1 at the top to 0 at the bottom: the ten midpoints sum to
  // 5 slices' worth.
  ASSERT_EQ(p.NRDCTB, 4);
  // The divisor is the single-precision 0.1 widened to double; with an exact 0.1 the result would
  // be 2, about 3e-8 away and far outside the tolerance.
  EXPECT_NEAR(p.RDCTB[2], 1.0 / (5 * static_cast<double>(0.1f)), 1e-14);
  EXPECT_EQ(p.RDCTB[4], 0.0);
  EXPECT_EQ(p.RDI, 10.0);
  EXPECT_EQ(p.RRI, 1.0);
  EXPECT_EQ(p.RDC, 40.0);
}

TEST(Rdgrass, RangesAndOrderAreTheToolkits) {
  struct Case {
    const char* from;
    const char* to;
    bool accepted;
    const char* message;
  };
  // The AMAXTB rows show that the bound itself is allowed: 366.00 passes and 366.01 does not. The
  // last two rows are no range errors: one drops the CVR line altogether, the other leaves FLTB a
  // single number, which makes no pair.
  const Case cases[] = {
      // Crop days run to 366, and so do the values of the day tables.
      {"        366.00 0.0015", "        367.00 0.0015", false, "the variable SLATB ="},
      {"           1.00 40.000", "           1.00 366.00", true, ""},
      {"           1.00 40.000", "           1.00 366.01", false, "the variable AMAXTB ="},
      {"  TMNFTB =\n            0.00", "  TMNFTB =\n          -11.00", false, "the variable TMNFTB ="},
      // The root death table is range-tested though grass roots do not die.
      {"  RDRRTB =\n            1.00 0.0000\n", "  RDRRTB =\n            1.00 367.00\n", false,
       "the variable RDRRTB ="},
      {"  PERDL =   0.050", "  PERDL =   3.010", false, "the variable PERDL ="},
      {"  LAIEM  =  0.6300", "  LAIEM  = 10.0100", false, "the variable LAIEM ="},
      {"  CVR    =  0.6940 ! Efficiency of conversion into roots,          [0..1 kg/kg, R]\n",
       "", false, "cannot read parameter: CVR"},
      {" FLTB =\n           1.00   0.60\n          366.00   0.60\n", " FLTB = 0.6\n", false,
       "the table FLTB holds no pair of values"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    Read r = readCrp(replaced(fixture("grass.crp"), c.from, c.to));
    if (c.accepted) {
      EXPECT_EQ(r.outcome.code, 0) << r.outcome.console;
      // An accepted row has no message to look for; its empty string would be found in any text.
      continue;
    }
    EXPECT_EQ(r.outcome.code, EXIT_STOPPED);
    EXPECT_NE(r.outcome.log.find(c.message), std::string::npos) << r.outcome.log;
    // Here the message itself is expected on the console as well as in the log, for range errors,
    // the absent key and the table without a pair alike.
    EXPECT_NE(r.outcome.console.find(c.message), std::string::npos) << r.outcome.console;
  }
}

TEST(Rdgrass, MissingFileIsLoggedWithItsFullName) {
  TempDir dir;
  GRASSPAR p;
  // No file is written first, so the reader meets an empty folder and the log must give the full
  // path with the two padding blanks gone.
  croptest::Outcome o = croptest::run(dir, [&] { RDGRASS("MEADOW  ", dir.folder(), croptest::LOG, p); });
  EXPECT_EQ(o.code, EXIT_STOPPED);
  EXPECT_EQ(o.log, "VADO can not find the input file\n" + dir.folder() + "MEADOW.CRP\n");
  EXPECT_EQ(o.console, "The .CRP file was not found: VADO stopped !\n");
}
