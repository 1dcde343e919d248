/*
 * The tests hand crop files to the reader RDCRPD and compare both what it stores and how it
 * refuses. Most of them start from the text of one good crop file and change a single key, value
 * or line, so that a different result can be traced to that change. The changed text goes into a
 * temporary folder and is read there, and the test gets back the parameters together with the exit
 * code, the console text and the log. A parameter is worth checking only once the exit code has
 * been found to be 0.
 */
#include "crop/rdcrpd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "croptest.h"

using namespace vado;
using croptest::fixture;
using croptest::replaced;

namespace {

// Holding the parameters by pointer makes a Read movable but not copyable, and lets readCrp return
// it without copying the tables.
struct Read {
  std::unique_ptr<CROPDPAR> p = std::make_unique<CROPDPAR>();
  croptest::Outcome outcome;
};

// The text is written as DETAILED.CRP while the reader gets the bare name, so the reader has to
// add the extension itself. The folder object must stay alive until the run has ended, which is
// why the read happens inside this function.
Read readCrp(const std::string& text) {
  TempDir dir;
  dir.write("DETAILED.CRP", text);
  Read r;
  r.outcome = croptest::run(dir, [&] { RDCRPD("DETAILED", dir.folder(), croptest::LOG, *r.p); });
  return r;
}

// `text` without the line that begins with `start`.
std::string without(std::string text, const std::string& start) {
  // The leading newline ties the match to the start of a line, so the very first line of the text
  // can't be removed this way.
  std::size_t at = text.find("\n" + start);
  EXPECT_NE(at, std::string::npos) << start;
  // The count runs from the newline before the line to the one that ends it, which equals the
  // line's length with its own newline. In "a\nDLO\nb" at is 1 and the next newline is at 5, so 4
  // characters go from position 2 and "a\nb" is left.
  if (at != std::string::npos) text.erase(at + 1, text.find('\n', at + 1) - at);
  return text;
}

// The single-precision 0.1 is about 0.1000000015 as a double. Ten such slices give a density near
// 0.999999985, so a plain 1.0 would fail the 1e-15 tolerance used below.
const double WIDTH = static_cast<double>(0.1f);

}  // namespace

TEST(Rdcrpd, ReadsTheFileAsTheEditorWritesIt) {
  Read r = readCrp(fixture("detailed.crp"));
  ASSERT_EQ(r.outcome.code, 0) << r.outcome.console;
  const CROPDPAR& p = *r.p;
  EXPECT_EQ(p.SWCF, 1);
  // The count n is in single values, not pairs, and v is indexed from 1: odd places hold arguments
  // and even places the values belonging to them. Six values are three pairs, and v[4] is the
  // value of the second. The counts are asserted first because the indexes below rely on them.
  ASSERT_EQ(p.CFTB.n, 6);
  EXPECT_EQ(p.CFTB.v[4], 1.10);
  EXPECT_EQ(p.IDSL, 0);
  EXPECT_EQ(p.DLO, 0.0);  // not read under IDSL 0; the file's values are blank
  EXPECT_EQ(p.TSUMEA, 150.0);
  EXPECT_EQ(p.TSUMAM, 1550.0);
  ASSERT_EQ(p.DTSMTB.n, 8);
  EXPECT_EQ(p.DTSMTB.v[7], 30.0);
  EXPECT_EQ(p.DVSEND, 2.0);
  EXPECT_EQ(p.TDWI, 75.0);
  EXPECT_EQ(p.LAIEM, 0.0589);
  EXPECT_EQ(p.RGRLAI, 0.012);
  ASSERT_EQ(p.SLATB.n, 6);
  EXPECT_EQ(p.SLATB.v[6], 0.0015);
  EXPECT_EQ(p.SPA, 0.0);
  EXPECT_EQ(p.SSA, 0.0);
  EXPECT_EQ(p.SPAN, 37.0);
  EXPECT_EQ(p.TBASE, 2.0);
  EXPECT_EQ(p.KDIF, 1.0);
  EXPECT_EQ(p.KDIR, 0.75);
  EXPECT_EQ(p.EFF, 0.45);
  ASSERT_EQ(p.AMAXTB.n, 6);
  EXPECT_EQ(p.AMAXTB.v[3], 1.57);
  ASSERT_EQ(p.TMPFTB.n, 14);
  EXPECT_EQ(p.TMPFTB.v[14], 0.0);
  ASSERT_EQ(p.TMNFTB.n, 4);
  EXPECT_EQ(p.CVL, 0.72);
  EXPECT_EQ(p.CVO, 0.85);
  EXPECT_EQ(p.CVR, 0.72);
  EXPECT_EQ(p.CVS, 0.69);
  EXPECT_EQ(p.Q10, 2.0);
  EXPECT_EQ(p.RML, 0.03);
  EXPECT_EQ(p.RMO, 0.0045);
  EXPECT_EQ(p.RMR, 0.01);
  EXPECT_EQ(p.RMS, 0.015);
  ASSERT_EQ(p.RFSETB.n, 4);
  ASSERT_EQ(p.FRTB.n, 8);
  EXPECT_EQ(p.FRTB.v[5], 1.36);
  ASSERT_EQ(p.FLTB.n, 8);
  ASSERT_EQ(p.FSTB.n, 10);
  ASSERT_EQ(p.FOTB.n, 10);
  EXPECT_EQ(p.FOTB.v[8], 1.0);
  EXPECT_EQ(p.PERDL, 0.03);
  ASSERT_EQ(p.RDRRTB.n, 8);
  EXPECT_EQ(p.RDRRTB.v[5], 1.5001);
  ASSERT_EQ(p.RDRSTB.n, 8);
  EXPECT_EQ(p.HLIM1, -10.0);
  EXPECT_EQ(p.HLIM2U, -25.0);
  EXPECT_EQ(p.HLIM2L, -25.0);
  EXPECT_EQ(p.HLIM3H, -320.0);
  EXPECT_EQ(p.HLIM3L, -600.0);
  EXPECT_EQ(p.HLIM4, -8000.0);
  EXPECT_EQ(p.RSC, 70.0);
  EXPECT_EQ(p.ADCRH, 0.5);
  EXPECT_EQ(p.ADCRL, 0.1);
  EXPECT_EQ(p.ECMAX, 1.7);
  EXPECT_EQ(p.ECSLOP, 12.0);
  EXPECT_EQ(p.COFAB, 0.25);
  // A constant root density scales to 1 over ten slices of single-precision
  // width.
  ASSERT_EQ(p.NRDCTB, 4);
  // RDCTB has the same layout of pairs: place 3 is the second relative depth, left as it was,
  // while places 2 and 4 are densities and get scaled.
  EXPECT_EQ(p.RDCTB[3], 1.0);
  EXPECT_NEAR(p.RDCTB[2], 1.0 / (10 * WIDTH), 1e-15);
  EXPECT_NEAR(p.RDCTB[4], 1.0 / (10 * WIDTH), 1e-15);
  EXPECT_EQ(p.RDI, 10.0);
  EXPECT_EQ(p.RRI, 1.2);
  EXPECT_EQ(p.RDC, 50.0);
}

TEST(Rdcrpd, TheDevelopmentSwitchChoosesTheKeysRead) {
  // Day length and temperature: all four keys.
  std::string both = replaced(fixture("detailed.crp"), "  IDSL   =        0", "  IDSL   =        2");
  both = replaced(both, "  DLO    = ", "  DLO    =    16.50");
  both = replaced(both, "  DLC    = ", "  DLC    =     8.00");
  Read a = readCrp(both);
  ASSERT_EQ(a.outcome.code, 0) << a.outcome.console;
  EXPECT_EQ(a.p->IDSL, 2);
  EXPECT_EQ(a.p->DLO, 16.5);
  EXPECT_EQ(a.p->DLC, 8.0);
  EXPECT_EQ(a.p->TSUMEA, 150.0);
  EXPECT_EQ(a.p->TSUMAM, 1550.0);

  // Temperature only: the day-length lines may be missing altogether.
  Read b = readCrp(without(without(fixture("detailed.crp"), "  DLO "), "  DLC "));
  // IDSL is still 0 in this text, so the two absent labels are never looked for.
  ASSERT_EQ(b.outcome.code, 0) << b.outcome.console;
  EXPECT_EQ(b.p->TSUMEA, 150.0);

  // Day length: the day length slows a development that the temperature
  // sums drive, as under IDSL 2, so they are read too.
  std::string daylength = replaced(both, "  IDSL   =        2", "  IDSL   =        1");
  Read c = readCrp(daylength);
  ASSERT_EQ(c.outcome.code, 0) << c.outcome.console;
  EXPECT_EQ(c.p->IDSL, 1);
  EXPECT_EQ(c.p->DLO, 16.5);
  EXPECT_EQ(c.p->TSUMEA, 150.0);
  EXPECT_EQ(c.p->TSUMAM, 1550.0);

  // A label without a value and a label that is absent end with the same exit code but different
  // messages; this is the first kind, and the next read is the second.
  Read d = readCrp(replaced(daylength, "TSUMEA =   150.00", "TSUMEA =         "));
  EXPECT_EQ(d.outcome.code, EXIT_STOPPED);
  EXPECT_EQ(d.outcome.console, " Fatal error in file: DETAILED.CRP ,no items found for: TSUMEA\nReading error - RSDATA\n");

  Read e = readCrp(without(daylength, "  TSUMEA"));
  EXPECT_EQ(e.outcome.code, EXIT_STOPPED);
  EXPECT_EQ(e.outcome.console, "Label: TSUMEA not found in file: DETAILED.CRP\n");
}

// Under every IDSL the development rate divides by the temperature sum of
// its phase.
TEST(Rdcrpd, TemperatureSumsMustGiveARate) {
  struct Case {
    const char* idsl;
    const char* from;
    const char* to;
    const char* refusal;
  };
  // TSUMEA is tried under all three switch values, since each of them needs it. The refusal of
  // TSUMAM also depends on DVSEND, which is 2.00 in the unchanged file.
  const Case cases[] = {
      {"0", "TSUMEA =   150.00", "TSUMEA =     0.00", "the variable TSUMEA =0.0000D+00 should be larger than 0"},
      {"1", "TSUMEA =   150.00", "TSUMEA =     0.00", "the variable TSUMEA =0.0000D+00 should be larger than 0"},
      {"2", "TSUMEA =   150.00", "TSUMEA =     0.00", "the variable TSUMEA =0.0000D+00 should be larger than 0"},
      {"1", "TSUMAM =  1550.00", "TSUMAM =     0.00",
       "the variable TSUMAM =0.0000D+00 should be larger than 0 when DVSEND is above 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.idsl) + ": " + c.to);
    std::string crp = replaced(fixture("detailed.crp"), "  IDSL   =        0", std::string("  IDSL   =        ") + c.idsl);
    // The day-length values are filled in for IDSL 0 as well, where they are not read, so that
    // under 1 and 2 a blank DLO or DLC can't be what stops the run.
    crp = replaced(crp, "  DLO    = ", "  DLO    =    16.50");
    crp = replaced(crp, "  DLC    = ", "  DLC    =     8.00");
    Read r = readCrp(replaced(crp, c.from, c.to));
    EXPECT_EQ(r.outcome.code, EXIT_STOPPED);
    EXPECT_EQ(r.outcome.log, std::string(" Fatal error in file: DETAILED.CRP, ") + c.refusal + "\n");
  }
  // A crop harvested at anthesis never develops after it.
  std::string early = replaced(fixture("detailed.crp"), "TSUMAM =  1550.00", "TSUMAM =     0.00");
  // The limit itself is allowed: the refusal needs DVSEND above 1, so exactly 1.00 passes with a
  // TSUMAM of 0.
  Read r = readCrp(replaced(early, "DVSEND =      2.00", "DVSEND =      1.00"));
  EXPECT_EQ(r.outcome.code, 0) << r.outcome.console;
}

TEST(Rdcrpd, RangesAndLabelsAreTheToolkits) {
  struct Case {
    const char* from;
    const char* to;
    bool accepted;
    const char* message;  // in the log and on the console
  };
  // Each case edits a fresh copy of the file, so changes don't add up. Swapping SPA and SSA leaves
  // both labels present and still fails, with another message than a missing label gives. The
  // single number 30.0 is half a pair and counts as no table. Root densities that are all 0 have
  // no sum by which they could be scaled to 1.
  const Case cases[] = {
      // A crop factor above 2.01 is a crop height.
      {"         1.00   1.10", "         1.00   2.50", false, "the variable CFTB ="},
      {"  SWCF = 1 !", "  SWCF = 2 !", true, ""},
      // The range of a table holds for its arguments too.
      {"  TMPFTB =\n           0.00", "  TMPFTB =\n          -11.00", false, "the variable TMPFTB ="},
      {"  IDSL   =        0", "  IDSL   =        3", false, "the variable IDSL ="},
      {"  LAIEM  =  0.0589", "  LAIEM  = 10.0100", false, "the variable LAIEM ="},
      {"  SPAN   =   37.00", "  SPAN   =  367.00", false, "the variable SPAN ="},
      {"  HLIM4  =   -8000.0", "  HLIM4  =  -16001.0", false, "the variable HLIM4 ="},
      {"  RDC    =   50.00", "  RDC    = 1000.01", false, "the variable RDC ="},
      // Keys come in their order.
      {"  SPA    =  0.0000 ! Specific pod area  [0..1 ha/kg, R]\n  SSA    =  0.0000 ! Specific stem area [0..1 ha/kg, R]",
       "  SSA    =  0.0000 !\n  SPA    =  0.0000 !", false, "cannot read parameter: SPA"},
      {"  DTSMTB =", "  DTSM   =", false, "Label: DTSMTB not found in file: DETAILED.CRP"},
      // A table needs a whole pair; roots need a density.
      {"  AMAXTB =\n           0.00 30.000\n           1.57 30.000\n           2.00  0.000\n", "  AMAXTB = 30.0\n",
       false, "the table AMAXTB holds no pair of values"},
      {"  RDCTB = \n           0.00   1.00\n           1.00   1.00\n", "  RDCTB = \n 0 0\n 1 0\n", false,
       "the root densities of RDCTB are all 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    Read r = readCrp(replaced(fixture("detailed.crp"), c.from, c.to));
    // An accepted case has no message to look for, so it ends here.
    if (c.accepted) {
      EXPECT_EQ(r.outcome.code, 0) << r.outcome.console;
      continue;
    }
    EXPECT_EQ(r.outcome.code, EXIT_STOPPED);
    EXPECT_NE(r.outcome.log.find(c.message), std::string::npos) << r.outcome.log;
    EXPECT_NE(r.outcome.console.find(c.message), std::string::npos) << r.outcome.console;
  }

  // A table of more than 15 pairs is refused by its own name, not by the
  // key after it, where its numbers beyond stand.
  std::string longTable = "  CFTB =\n";
  // Only the label line is replaced, so these 16 pairs stand in front of the file's own three. The
  // table then has 38 values against the 30 allowed.
  for (int k = 0; k < 16; ++k) longTable += "   " + std::to_string(0.1 * k) + "  1.00\n";
  Read r = readCrp(replaced(fixture("detailed.crp"), "  CFTB =\n", longTable));
  EXPECT_EQ(r.outcome.code, EXIT_STOPPED);
  EXPECT_EQ(r.outcome.log, " Fatal error in file: DETAILED.CRP, the array CFTB holds more than 30 values\n");
}

TEST(Rdcrpd, MissingFileIsLoggedWithItsFullName) {
  TempDir dir;
  CROPDPAR p;
  // The blanks that pad the name must be dropped before the extension is added, or the logged path
  // would not end in POTATO.CRP. The folder is left empty on purpose.
  croptest::Outcome o = croptest::run(dir, [&] { RDCRPD("POTATO  ", dir.folder(), croptest::LOG, p); });
  EXPECT_EQ(o.code, EXIT_STOPPED);
  EXPECT_EQ(o.log, "VADO can not find the input file\n" + dir.folder() + "POTATO.CRP\n");
  EXPECT_EQ(o.console, "The .CRP file was not found: VADO stopped !\n");
}
