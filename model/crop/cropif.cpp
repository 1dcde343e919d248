#include "crop/cropif.h"

#include <cmath>

#include "output/outlib.h"
#include "runcontrol/filenames.h"
#include "runcontrol/fortfmt.h"
#include "runcontrol/units.h"

namespace vado {

int cropEndCode(bool mature, const DAYDATE& endcrop, int DAYNR, int IYEAR, bool leavesDead) {
  int code = 0;
  if (mature) code = 1;
  if (DAYNR == endcrop.daynr && IYEAR == endcrop.year) code = 2;
  if (leavesDead) code = 3;
  return code;
}

namespace {

// The output viewers read these files by column, so headers and records
// keep their layout to the character.
const std::array<std::string, 3>& cropHeader(CropLayout layout) {
  static const std::array<std::string, 3> detailed = {
      "*DATE       DAY ID DVS  LAI  CF/H  RD  CRT0 CRT1 CPWDM CWDM  CPWSO CWSO *",
      "*dd/mm/yyyy  nr              -/cm  cm            kg/ha kg/ha kg/ha kg/ha*",
      "*<============><==><===><===><====><==><===><===><====><====><====><====>"};
  static const std::array<std::string, 3> grass = {
      "*DATE       DAY ID LAI  RD  CRT0 PSTDM STDM  PHADM HADM *",
      "*dd/mm/yyyy  nr         cm       kg/ha kg/ha kg/ha kg/ha*",
      "*<============><==><===><==><===><====><====><====><====>"};
  static const std::array<std::string, 3> simple = {
      "*DATE       DAY ID DVS  LAI  CF/H  RD  CRT  RELY*",
      "*dd/mm/yyyy  nr              -/cm  cm           *",
      "*<============><==><===><===><====><==><===><===>"};
  switch (layout) {
    case CropLayout::Detailed:
      return detailed;
    case CropLayout::Grass:
      return grass;
    case CropLayout::Simple:
      break;
  }
  return simple;
}

// Whole numbers of the records round to the nearest, halves away from zero.
long long nearest(double x) { return std::llround(x); }

// The date prefix (day, month, year, DAY), I4 (ID), then the layout's columns.
void formatCropRecord(std::string& out, CropLayout layout, const CLOCK& c, int DAYCRP,
                      const CropRecord& r) {
  putDate(out, c.DAYNR, c.IYEAR, c.T);
  putI(out, DAYCRP, 4);
  if (layout == CropLayout::Grass) {  // F5.2,I4,F5.2,4I6
    putF(out, r.LAI, 5, 2);
    putI(out, nearest(r.RD), 4);
    putF(out, r.CRT0, 5, 2);
  } else {  // 2F5.2,F6.1,I4,2F5.2, and for the detailed crop 4I6
    putF(out, r.DVS, 5, 2);
    putF(out, r.LAI, 5, 2);
    putF(out, r.CF, 6, 1);
    putI(out, nearest(r.RD), 4);
    putF(out, r.CRT0, 5, 2);
    putF(out, r.CRT1, 5, 2);
  }
  if (layout != CropLayout::Simple) {
    for (double w : r.WEIGHT) putI(out, nearest(w), 6);
  }
}

}  // namespace

void startCropOutput(CropOutFile& f) {
  if (f.open != 0) closeUnit(f.unit);
  f.open = 0;
}

void CROPOUTPUT(CropOutFile& f, CropLayout layout, const VadoState& s, const CropRecord& r) {
  const CLOCK& c = s.clock;
  const CROPCAL& cal = s.cropcal;
  if (c.IPASS != 2) return;  // the potential pass writes no crop output
  if (c.FLOUTPUT == 0 && cal.CROPEND <= 0) return;
  if (f.open == 0) {
    const std::string ext = std::string(".CR") + static_cast<char>('0' + cal.ICROP);
    const std::string name = fullFileName(s.runset.PATH, s.runset.SUBRUNS[c.IRUN].OUTFIL, ext);
    f.unit = FINDUNIT(10);
    OutFile& out = openOutput(f.unit, name, s.outset.STATUS);
    for (const std::string& h : cropHeader(layout)) out.line(h);
    f.open = 1;
  }
  f.line.clear();
  formatCropRecord(f.line, layout, c, cal.DAYCRP, r);
  writeLine(f.unit, f.line);
  if (cal.CROPEND > 0) {
    closeUnit(f.unit);
    f.open = 0;
  }
}

}  // namespace vado
