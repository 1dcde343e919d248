#include "crop/rdirr.h"

#include "runcontrol/console.h"
#include "runcontrol/dates.h"
#include "runcontrol/filenames.h"
#include "runcontrol/fortfmt.h"
#include "runcontrol/freeformat.h"
#include "runcontrol/keyword.h"
#include "runcontrol/refuse.h"
#include "runcontrol/stop.h"
#include "runcontrol/tablerow.h"
#include "runcontrol/units.h"

namespace vado {

namespace {

// Opens BASE + EXT in PATH on the first free unit from 38; a missing file is
// logged with its full name and stops the run with "The EXT file was not
// found: VADO stopped !".
int openIrrigationFile(const std::string& base, const std::string& PATH, const char* ext, int LOGF) {
  const std::string name = fullFileName(PATH, base, ext);
  const std::string found = findFile(name);
  if (found.empty()) {
    writeLine(LOGF, "VADO can not find the input file");
    writeLine(LOGF, name);
    STOP(std::string("The ") + ext + " file was not found: VADO stopped !");
  }
  const int unit = FINDUNIT(38);
  openInput(unit, found);
  return unit;
}

// The largest depth of one irrigation, mm. A flooded basin takes a few
// hundred mm; the surface water layer of the soil grows by at most 100 cm a
// day, and a depth near that (with the day's rain) would leave the water
// balance.
constexpr int MAXDEPTH = 500;

// Refuses the depth (mm) of an irrigation that is no water to apply:
// negative (it would take water out of the soil) unless `negativeAllowed`,
// or more than MAXDEPTH. `what` names the record or row and the item.
void checkDepth(int LOGF, const std::string& filnam, const std::string& what, double depth,
                bool negativeAllowed = false) {
  if (!negativeAllowed && !(depth >= 0)) {
    refuseInput(LOGF, filnam, what + " =" + fmtD(depth, 10, 4) + " mm should not be below 0");
  }
  if (!(depth <= MAXDEPTH)) {
    refuseInput(LOGF, filnam, what + " =" + fmtD(depth, 10, 4) + " mm should not be above " + fmtI(MAXDEPTH, 0) + " mm");
  }
}

// The rows of a criterion table below the line of its switch.
void readSchedTable(LineFile& file, const std::string& filnam, int LOGF, const char* label,
                    SCHEDTAB& tab) {
  const std::string what = std::string("a row of the ") + label + " table";
  tab.N = 0;
  while (nextTableRow(file, tab.N, what)) {
    if (tab.N == MASCHROW) {
      refuseInput(LOGF, filnam,
              std::string("the table of ") + label + " holds more than " + std::to_string(MASCHROW) + " rows");
    }
    ++tab.N;
    ListReader(file, what).read(tab.DVS[tab.N]).read(tab.VALUE[tab.N]);
  }
}

}  // namespace

void RDIRG(const std::string& IRGFIL, const std::string& PATH, int FMAY, int BYEAR, int LOGF,
           FIXIRG& irg) {
  const std::string filnam = shortFileName(IRGFIL, ".IRG");
  const int unit = openIrrigationFile(IRGFIL, PATH, ".IRG", LOGF);
  LineFile& file = inputOn(unit);
  const std::string what = "a fixed irrigation record";
  irg.NIRG = 0;
  while (nextTableRow(file, irg.NIRG, what)) {
    if (irg.NIRG == MAIRG) {
      refuseInput(LOGF, filnam, "the list holds more than " + std::to_string(MAIRG) + " irrigations");
    }
    int day = 0, month = 0, kind = 0;
    double depth = 0, conc = 0;
    ListReader(file, what).read(day).read(month).read(depth).read(conc).read(kind);
    CHECKDATE(LOGF, filnam, day, month);
    const int k = ++irg.NIRG;
    const std::string record = "record " + std::to_string(k);
    irg.IRGYEAR[k] = month < FMAY ? BYEAR + 1 : BYEAR;
    checkDayInMonth(LOGF, filnam, record, day, month, irg.IRGYEAR[k]);
    checkDepth(LOGF, filnam, record + ": the depth", depth);
    if (!(conc >= 0)) {
      refuseInput(LOGF, filnam, record + ": the concentration =" + fmtD(conc, 10, 4) + " should not be below 0");
    }
    if (kind != 0 && kind != 1) {
      refuseInput(LOGF, filnam, record + ": the kind =" + fmtI(kind, 10) + " should be 0 (sprinkling) or 1 (surface)");
    }
    irg.IRGDAYNR[k] = DATONR(irg.IRGYEAR[k], month, day);
    irg.IRGDEP[k] = depth;
    irg.IRGCON[k] = conc;
    irg.IRGTYPE[k] = kind;
  }
  closeUnit(unit);
}

void RDCAP(const std::string& CAPFIL, const std::string& PATH, int LOGF, SCHEDSET& cap) {
  static const char* const LABEL[NSCHEDSW + 1] = {"", "TCS1", "TCS2", "TCS3", "TCS4",
                                                   "TCS5", "DCS1", "DCS2"};
  const std::string filnam = shortFileName(CAPFIL, ".CAP");
  const int unit = openIrrigationFile(CAPFIL, PATH, ".CAP", LOGF);
  LineFile& file = inputOn(unit);
  // A switch that is off keeps no table from the crop before.
  cap = SCHEDSET{};
  cap.ISUAS = RSINTR(unit, filnam, LOGF, "ISUAS", 0, 1);
  cap.CIRRS = RSDOUR(unit, filnam, LOGF, "CIRRS", 0.0f, 100.0f);
  for (int k = TCS1; k <= DCS2; ++k) {
    // The first three keys stand in order; the others are searched, so that
    // the tables of switches that are off may stand between them.
    if (k != TCS1) JMPLBL(unit, filnam, LOGF, LABEL[k]);
    cap.SW[k] = RSINTR(unit, filnam, LOGF, LABEL[k], 0, 1);
    if (cap.SW[k] != 1) continue;
    if (k == TCS5) {
      cap.PHORMC = RSINTR(unit, filnam, LOGF, "PHORMC", 0, 1);
      cap.DCRIT = RSDOUR(unit, filnam, LOGF, "DCRIT", -100.0f, 0.0f);
    }
    readSchedTable(file, filnam, LOGF, LABEL[k], cap.TAB[k]);
    // DCS2 gives the depth, DCS1 the amount beyond field capacity (negative
    // for under-irrigation).
    if (k == DCS1 || k == DCS2) {
      const SCHEDTAB& tab = cap.TAB[k];
      for (int row = 1; row <= tab.N; ++row) {
        checkDepth(LOGF, filnam, "row " + std::to_string(row) + " of the " + LABEL[k] + " table: the depth",
                   tab.VALUE[row], k == DCS1);
      }
    }
  }
  closeUnit(unit);
}

}  // namespace vado
