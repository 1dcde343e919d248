/*
 * Pins down the code for a crop's end and the text of the crop output file. The end code is
 * checked by calling cropEndCode over a table of conditions. For the output, one sample record
 * goes through CROPOUTPUT in either layout into a temporary folder, and the whole file is read
 * back and compared, so a column shifted by one character fails.
 */
#include "crop/cropif.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "croptest.h"

using namespace vado;

TEST(CropEnd, TheLaterTestWins) {
  const DAYDATE end{150, 2001};
  struct Case {
    bool mature;
    int daynr;
    bool dead;
    int code;
  };
  // Where conditions coincide the highest code wins: mature on day 150 gives 2 rather than 1, and
  // dead leaves as well give 3.
  const Case cases[] = {
      {false, 149, false, 0}, {true, 149, false, 1}, {true, 150, false, 2},
      {false, 150, false, 2}, {true, 150, true, 3},  {false, 149, true, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cropEndCode(c.mature, end, c.daynr, 2001, c.dead), c.code) << c.mature << c.daynr << c.dead;
  }
  EXPECT_EQ(cropEndCode(false, end, 150, 2002), 0);  // the year counts too
}

namespace {

// One record of `layout` written for crop position 2, a day after which the
// crop has ended, so the file is complete.
std::string writeOne(CropLayout layout, const CropRecord& r) {
  TempDir dir;
  auto s = croptest::state(dir);
  // The crop position ends up in the file's extension, hence RESULT.CR2 below.
  s->cropcal.ICROP = 2;
  s->cropcal.CROPEND = 3;
  s->cropcal.DAYCRP = 57;
  s->clock.IYEAR = 2004;
  s->clock.DAYNR = 60;  // 29 February
  s->clock.T = 59.5;
  CropOutFile f;
  croptest::Outcome o = croptest::run(dir, [&] { CROPOUTPUT(f, layout, *s, r); });
  EXPECT_EQ(o.code, 0) << o.console;
  EXPECT_EQ(f.open, 0);
  return dir.read("RESULT.CR2");
}

CropRecord sample() {
  CropRecord r;
  r.DVS = 1.234;
  r.LAI = 2.5;
  r.CF = 45.67;
  r.RD = 29.5;
  r.CRT0 = 0.987;
  r.CRT1 = 1;
  // Ties on purpose: 1234.5 must print as 1235 and -12.5 as -13, where rounding half to even would
  // give 1234 and -12.
  r.WEIGHT = {1234.5, 2000.4, 0, -12.5};
  return r;
}

}  // namespace

// The viewers read these columns by position; whole numbers round half away
// from zero.
TEST(CropOutput, DetailedLayout) {
  EXPECT_EQ(writeOne(CropLayout::Detailed, sample()),
            "*DATE       DAY ID DVS  LAI  CF/H  RD  CRT0 CRT1 CPWDM CWDM  CPWSO CWSO *\n"
            "*dd/mm/yyyy  nr              -/cm  cm            kg/ha kg/ha kg/ha kg/ha*\n"
            "*<============><==><===><===><====><==><===><===><====><====><====><====>\n"
            " 29/02/2004  60  57 1.23 2.50  45.7  30 0.99 1.00  1235  2000     0   -13\n");
}

TEST(CropOutput, GrassLayout) {
  // DVS, CF and CRT1 of the record have no column here.
  EXPECT_EQ(writeOne(CropLayout::Grass, sample()),
            "*DATE       DAY ID LAI  RD  CRT0 PSTDM STDM  PHADM HADM *\n"
            "*dd/mm/yyyy  nr         cm       kg/ha kg/ha kg/ha kg/ha*\n"
            "*<============><==><===><==><===><====><====><====><====>\n"
            " 29/02/2004  60  57 2.50  30 0.99  1235  2000     0   -13\n");
}
