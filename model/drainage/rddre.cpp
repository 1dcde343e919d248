#include "drainage/rddre.h"

#include <cmath>

#include "drainage/dradate.h"
#include "drainage/swtable.h"
#include "runcontrol/console.h"
#include "runcontrol/filenames.h"
#include "runcontrol/fortfmt.h"
#include "runcontrol/freeformat.h"
#include "runcontrol/keyword.h"
#include "runcontrol/precision.h"
#include "runcontrol/refuse.h"
#include "runcontrol/stop.h"
#include "runcontrol/tablerow.h"
#include "runcontrol/tables.h"
#include "runcontrol/units.h"

namespace vado {

namespace {

// A level below the bottom of the deepest secondary channel: two console
// lines and a stop without text.
[[noreturn]] void belowBottom(const char* first, const char* second) {
  CONSOLE(first);
  CONSOLE(second);
  STOPSILENT();
}

std::string number(double value) { return fmtD(value, 10, 4); }

struct Reader {
  int unit;
  LineFile& file;
  std::string filnam;
  int logf;
  int BDAYNR, BYEAR, FMAY;
  double ALTCU = 0;
  int NMPER = 0;

  int integer(const char* label, int lower, int upper) {
    return RSINTR(unit, filnam, logf, label, lower, upper);
  }
  double real(const char* label, float lower, float upper) {
    return RSDOUR(unit, filnam, logf, label, lower, upper);
  }
  bool row(int rows, const std::string& what) { return nextTableRow(file, rows, what); }

  // An input the drainage routines cannot work with although it passed the
  // range tests.
  [[noreturn]] void refuse(const std::string& what) { refuseInput(logf, filnam, what); }

  // The row that nextTableRow found, read from its own line, which must
  // hold at least `need` values.
  ListReader values(int need, const std::string& name, const std::string& what) {
    return rowValues(file, need, logf, filnam, name, what);
  }

  // The management period `imper` that a row `name` refers to: one of the
  // NMPER periods.
  int period(int imper, const std::string& name) {
    if (imper < 1 || imper > NMPER) {
      refuse(name + ": IMPER = " + std::to_string(imper) + " is not one of the " + std::to_string(NMPER) +
             " management periods (NMPER)");
    }
    return imper;
  }

  // A dated table of levels (altitudes): (day index, level below the
  // surface) pairs, at most 366 rows, in date order. Returns the number of
  // values held.
  int levels(Arr<double, 2 * MADRTAB>& tab, const std::string& table, const char* tooLarge,
             const char* aboveSurface) {
    const std::string what = "a row of the " + table;
    tab.fill(0.0);
    int rows = 0;
    while (row(rows, what)) {
      if (rows == MADRTAB) STOP(tooLarge);
      const std::string name = "row " + std::to_string(rows + 1) + " of the " + table;
      int day = 0, month = 0;
      double level = 0;
      values(3, name, what).read(day).read(month).read(level);
      ++rows;
      tab[2 * rows - 1] = dayIndex(logf, filnam, file.lineNumber(), day, month, BDAYNR, BYEAR, FMAY);
      tab[2 * rows] = level - ALTCU;
      if (aboveSurface != nullptr && tab[2 * rows] > 0.0) STOP(aboveSurface);
      // The level is interpolated between dates: a date that falls back
      // would end the table there.
      if (rows > 1 && tab[2 * rows - 1] <= tab[2 * rows - 3]) {
        refuse(name + ": the date " + std::to_string(day) + "-" + std::to_string(month) +
               " does not follow the date of the row before");
      }
    }
    return 2 * rows;
  }
};

std::string rowName(int n, const char* table) { return "row " + std::to_string(n) + " of the " + table; }

// Section 1: one row per level, deepest first.
void levelTable(Reader& in, int NRSRF, DRESET& dre) {
  const char* table = "drainage level table";
  const std::string what = std::string("a row of the ") + table;
  int rows = 0;
  while (in.row(rows, what)) {
    if (rows == MAXLEV) STOP("RDDRE: incorrect number of drainage levels described");
    const int n = ++rows;
    const std::string name = rowName(n, table);
    // A closed drain is described by its first seven values, an open
    // channel by all eleven.
    const std::string& record = tableRecord(in.file, 7, in.logf, in.filnam, name);
    int lev = 0, type = 0;
    double L = 0, zbot = 0;
    ListReader r(record, in.file.name(), in.file.lineNumber(), what);
    r.read(lev).read(type).read(L).read(zbot).read(dre.GWLINF[n]).read(dre.RDRAIN[n]).read(dre.RINFI[n]);
    dre.SWDTYP[n] = type;
    const bool open = type == 0;
    if (open) {
      checkRowLength(record, 11, in.logf, in.filnam, name + " (an open channel)");
      r.read(dre.RENTRY[n]).read(dre.REXIT[n]).read(dre.WIDTHR[n]).read(dre.TALUDR[n]);
    }
    dre.L[n] = 100.0 * L;
    dre.ZBOTDR[n] = zbot - in.ALTCU;
    if (lev != n) STOP("RDDRE: dr. level index not consistent");
    if (n > 1 && dre.ZBOTDR[n] < dre.ZBOTDR[n - 1]) STOP("RDDRE: levels must be ordered, starting with deepest");
    if (dre.ZBOTDR[n] > 0.0) STOP("RDDRE: zbotdr must be negative");
    if (dre.GWLINF[n] > dre.ZBOTDR[n]) STOP("RDDRE: gwlinf higher than zbotdr");
    // The fluxes divide by the spacing and the resistances, the wetted
    // perimeter and the storage of a channel by its side slope; a negative
    // resistance or width would make water flow uphill.
    auto above0 = [&](const char* label, double value) {
      if (!(value > 0.0)) in.refuse(name + ": " + label + " =" + number(value) + " should be larger than 0");
    };
    auto notBelow0 = [&](const char* label, double value) {
      if (value < 0.0) in.refuse(name + ": " + label + " =" + number(value) + " should not be below 0");
    };
    above0("L", dre.L[n]);
    if (!std::isfinite(dre.L[n])) in.refuse(name + ": L =" + number(L) + " m is too large");
    above0("RDRAIN", dre.RDRAIN[n]);
    if (open) {
      notBelow0("RENTRY", dre.RENTRY[n]);
      notBelow0("REXIT", dre.REXIT[n]);
      notBelow0("WIDTHR", dre.WIDTHR[n]);
      above0("TALUDR", dre.TALUDR[n]);
    }
  }
  if (rows != NRSRF) STOP("RDDRE: incorrect number of drainage levels described");
}

// Section 4b: the management periods, each once, ending one after the other.
void managementTable(Reader& in, DRESET& dre, int& nrman2) {
  const char* table = "management table";
  const std::string what = std::string("a row of the ") + table;
  int rows = 0, nrman1 = 0;
  nrman2 = 0;
  Arr<int, MAPER> row;  // the row of each period
  while (in.row(rows, what)) {
    int imper = 0, day = 0, month = 0, swman = 0, intwl = 0;
    double wscap = 0, wldip = 0;
    const std::string name = rowName(rows + 1, table);
    in.values(7, name, what).read(imper).read(day).read(month).read(swman).read(wscap).read(wldip).read(intwl);
    ++rows;
    const int p = in.period(imper, name);
    if (row[p] != 0) {
      in.refuse(std::string("the ") + table + " holds period " + std::to_string(p) + " twice (rows " +
                std::to_string(row[p]) + " and " + std::to_string(rows) + ")");
    }
    row[p] = rows;
    dre.IMPEND[p] = dayIndex(in.logf, in.filnam, in.file.lineNumber(), day, month, in.BDAYNR, in.BYEAR, in.FMAY);
    dre.SWMAN[p] = swman;
    dre.WSCAP[p] = wscap;
    dre.WLDIP[p] = std::fabs(wldip);
    dre.INTWL[p] = intwl;
    if (swman == 2 && intwl <= 0) STOP("RDDRE: INTWL (management interval) must be >= 1 day");
    if (swman != 1 && swman != 2) STOP("RDDRE: SWMAN out of range");
    if (swman == 1) ++nrman1;
    if (swman == 2) ++nrman2;
  }
  if (nrman1 + nrman2 != dre.NMPER) STOP("RDDRE: NRMAN1+NRMAN2 does not match NMPER");
  // The current period is the first whose end has not passed: a period that
  // ends no later than the one before it would never be current.
  for (int p = 2; p <= dre.NMPER; ++p) {
    if (dre.IMPEND[p] <= dre.IMPEND[p - 1]) {
      in.refuse(std::string("the ") + table + ": period " + std::to_string(p) + " (row " + std::to_string(row[p]) +
                ") does not end after period " + std::to_string(p - 1));
    }
  }
}

// The rows of one period in a table: a period whose rows start again after
// another period's is refused; `seen` marks the periods met so far.
void onceOnly(Reader& in, int p, int previous, Arr<int, MAPER>& seen, const char* table, int row) {
  if (p != previous && seen[p] != 0) {
    in.refuse(std::string("the ") + table + " holds period " + std::to_string(p) + " again in row " +
              std::to_string(row));
  }
  seen[p] = 1;
}

// Section 4c: the weir formula of each period.
void weirTable(Reader& in, double SOFCU, double zb, DRESET& dre) {
  const char* table = "weir table";
  const std::string what = std::string("a row of the ") + table;
  int rows = 0, previous = 0;
  Arr<int, MAPER> seen;
  while (in.row(rows, what)) {
    int imper = 0;
    double hbweir = 0, alphaw = 0, betaw = 0;
    const std::string name = rowName(rows + 1, table);
    in.values(4, name, what).read(imper).read(hbweir).read(alphaw).read(betaw);
    ++rows;
    const int p = in.period(imper, name);
    hbweir -= in.ALTCU;
    if (hbweir < zb) belowBottom(" RDDRE - weir crest level below bottom of", " deepest channel of secondary system");
    if (dre.SWMAN[p] == 1 && dre.WSCAP[p] > 1.0e-7 && hbweir - dre.WLDIP[p] < zb + 0.0001) {
      STOP("RDDRE: HBWEIR/WLDIP supply not possible =< zbotdr !");
    }
    if (imper == previous) STOP("RDDRE: 4c IMPER not unique");
    onceOnly(in, p, previous, seen, table, rows);
    previous = imper;
    dre.HBWEIR[p] = hbweir;
    // From a discharge in m3/s for a head in m over SOFCU ha to cm/d for a
    // head in cm.
    dre.ALPHAW[p] = alphaw * std::pow(100.0, 1.0 - betaw) * sp(8.64) / SOFCU;
    dre.BETAW[p] = betaw;
    // Without a positive power the formula discharges at a head of zero
    // (infinitely, for a negative power).
    if (!(betaw > 0.0)) in.refuse(name + ": BETAW =" + number(betaw) + " should be larger than 0");
    if (!std::isfinite(dre.ALPHAW[p])) {
      in.refuse(name + ": ALPHAW =" + number(alphaw) + " with BETAW =" + number(betaw) + " is out of range");
    }
  }
  if (rows != dre.NMPER) STOP("INISRF: section 4c - not enough records");
}

// Section 4d: the discharge table of each period, levels descending from
// 100 cm above the surface.
void dischargeTable(Reader& in, double zb, DRESET& dre) {
  const char* table = "discharge table";
  const std::string what = std::string("a row of the ") + table;
  int rows = 0, previous = 0, periods = 0;
  Arr<int, MAPER> crestSet, seen;
  while (in.row(rows, what)) {
    int imper = 0, itab = 0;
    double htab = 0, qtab = 0;
    const std::string name = rowName(rows + 1, table);
    in.values(4, name, what).read(imper).read(itab).read(htab).read(qtab);
    ++rows;
    const int p = in.period(imper, name);
    if (itab < 1 || itab > MAQH) {
      in.refuse(name + ": ITAB = " + std::to_string(itab) + " is not a row number 1 .. " + std::to_string(MAQH));
    }
    const int k = itab;
    htab -= in.ALTCU;
    if (htab < zb) belowBottom(" RDDRE - level in q-h table below bottom of ", " deepest channel of secondary system");
    if (imper != previous) ++periods;
    if (k != dre.NQH[p] + 1) STOP("RDDRE: QH-table / IMPER - ITAB mismatch");
    onceOnly(in, p, previous, seen, table, rows);
    previous = imper;
    if (k == 1 && std::fabs(htab - 100.0) > 1.0e-5) STOP("RDDRE: first value in HTAB should be AltCu+100.0");
    if (k > 1 && (htab >= dre.HTAB(p, k - 1) || qtab > dre.QTAB(p, k - 1))) STOP("RDDRE: QH-table - no descending values");
    dre.NQH[p] = k;
    dre.HTAB(p, k) = htab;
    dre.QTAB(p, k) = qtab;
    // The weir crest is where the discharge ends.
    if (crestSet[p] == 0 && qtab < 0.0001) {
      dre.HBWEIR[p] = htab;
      crestSet[p] = 1;
    }
  }
  if (periods != dre.NMPER) STOP("RDDRE: section 4d - number of periods incorrect");
  for (int p = 1; p <= dre.NMPER; ++p) {
    bool zero = false;
    for (int k = 1; k <= dre.NQH[p]; ++k) zero = zero || dre.QTAB(p, k) < 1.0e-6;
    if (!zero) STOP("RDDRE: QQHTAB not going down to zero");
  }
}

// Section 4e, table 1: drop rate and steering depth of each automatic weir.
void dropRateTable(Reader& in, int nrman2, int NUMNOD, const Arr<double, MACP>& DZ, DRESET& dre) {
  const char* table = "drop rate table";
  const std::string what = std::string("a row of the ") + table;
  int rows = 0, previous = 0;
  Arr<int, MAPER> seen;
  while (in.row(rows, what)) {
    int imper = 0;
    double dropr = 0, hdepth = 0;
    const std::string name = rowName(rows + 1, table);
    in.values(3, name, what).read(imper).read(dropr).read(hdepth);
    ++rows;
    const int p = in.period(imper, name);
    if (dre.SWMAN[p] != 2) STOP("RDDRE: #4e swman - imper mismatch");
    if (imper == previous) STOP("RDDRE: two drop rates same period");
    onceOnly(in, p, previous, seen, table, rows);
    previous = imper;
    dre.DROPR[p] = dropr;
    dre.HDEPTH[p] = -std::fabs(hdepth);
    // The compartment that holds the steering depth.
    double bottom = 0.0;
    int node = 0;
    for (int i = 1; i <= NUMNOD && node == 0; ++i) {
      bottom += DZ[i];
      if (bottom >= std::fabs(hdepth) - 1.0e-6) node = i;
    }
    if (node == 0) in.refuse(name + ": HDEPTH =" + number(hdepth) + " lies below the bottom of the soil profile");
    dre.NODHD[p] = node;
  }
  if (rows != nrman2) STOP("RDDRE: #4e number of periods for drop rate incorrect");
  for (int p = 1; p <= dre.NMPER; ++p) {
    if (dre.SWMAN[p] == 2 && dre.NODHD[p] == 0) STOP("RDDRE: #4e number of periods for drop rate incorrect");
  }
}

// Section 4e, table 2: the phases of each automatic weir, with rising target
// levels and ever stricter criteria.
void schemeTable(Reader& in, int nrman2, double zb, DRESET& dre) {
  const char* table = "automatic weir scheme";
  const std::string what = std::string("a row of the ") + table;
  int rows = 0, previous = 0, periods = 0;
  Arr<int, MAPER> seen;
  while (in.row(rows, what)) {
    int imper = 0, iphase = 0;
    double wlsman = 0, gwlcrit = 0, hcrit = 0, vcrit = 0;
    const std::string name = rowName(rows + 1, table);
    in.values(6, name, what).read(imper).read(iphase).read(wlsman).read(gwlcrit).read(hcrit).read(vcrit);
    ++rows;
    const int p = in.period(imper, name);
    wlsman -= in.ALTCU;
    if (wlsman < zb) belowBottom(" RDDRE - level of automatic weir below bottom", " of deepest channel of secondary system");
    if (dre.SWMAN[p] != 2) STOP("RDDRE: #4e swman - imper mismatch");
    if (imper != previous) ++periods;
    onceOnly(in, p, previous, seen, table, rows);
    previous = imper;
    if (dre.NPHASE[p] == MAQH) in.refuse(name + ": period " + std::to_string(p) + " has more than 10 phases");
    const int k = ++dre.NPHASE[p];
    // The phases are numbered 1, 2, ... within their period; a phase left
    // out would stand as a target at the surface without criteria.
    if (iphase != k) {
      in.refuse(name + ": IPHASE = " + std::to_string(iphase) + " should be " + std::to_string(k) +
                ", the row's number within period " + std::to_string(p));
    }
    dre.WLSMAN(p, k) = wlsman;
    dre.GWLCRIT(p, k) = gwlcrit;
    dre.HCRIT(p, k) = hcrit;
    dre.VCRIT(p, k) = vcrit;
  }
  if (periods != nrman2) STOP("RDDRE: #4e number of periods incorrect");
  for (int p = 1; p <= dre.NMPER; ++p) {
    if (dre.SWMAN[p] != 2) continue;
    if (dre.NPHASE[p] == 0) STOP("RDDRE: #4e number of periods incorrect");
    if (std::fabs(dre.GWLCRIT(p, 1)) > 0.01) STOP("RDDRE: #4e - GWLCRIT(1) must be 0.");
    if (std::fabs(dre.VCRIT(p, 1)) > 0.01) STOP("RDDRE: #4e - VCRIT(1) must be 0.");
    if (std::fabs(dre.HCRIT(p, 1)) > 0.01) STOP("RDDRE: #4e - HCRIT(1) must be 0.");
    if (dre.WLSMAN(p, 1) - 0.99999 < dre.HBWEIR[p]) STOP("RDDRE: #4e - HBWEIR within 1 cm of wlsman(1)");
    for (int k = 2; k <= dre.NPHASE[p]; ++k) {
      if (dre.WLSMAN(p, k) < dre.WLSMAN(p, k - 1)) STOP("RDDRE: #4e - WLSMAN inconsistent");
      if (dre.GWLCRIT(p, k) > dre.GWLCRIT(p, k - 1)) STOP("RDDRE: #4e - GWLCRIT inconsistent");
      if (dre.HCRIT(p, k) > dre.HCRIT(p, k - 1)) STOP("RDDRE: #4e - HCRIT inconsistent");
      if (dre.VCRIT(p, k) < dre.VCRIT(p, k - 1)) STOP("RDDRE: #4e - VCRIT inconsistent");
    }
  }
}

// The storage of the secondary open channels per unit area at each level of
// the table: 100 cm, the surface, and twenty steps down to the bottom zb of
// the deepest secondary channel.
void storageTable(Reader& in, double zb, int NRSRF, DRESET& dre) {
  Arr<double, 2 * NSTTAB>& st = dre.STTAB;
  st[1] = 100.0;
  st[2] = 0.0;
  for (int k = 1; k <= 20; ++k) st[2 + k] = zb * k / 20.0;
  for (int j = 1; j <= NSTTAB; ++j) {
    const double level = st[j];
    double storage = 0.0;
    for (int i = dre.NRPRI + 1; i <= NRSRF; ++i) {
      if (dre.SWDTYP[i] != 0 || !(dre.ZBOTDR[i] < level)) continue;
      const double w = dre.WIDTHR[i], s = dre.TALUDR[i];
      if (level <= 0.0) {
        const double d = level - dre.ZBOTDR[i];
        storage += d * (w + d / s) / dre.L[i];
      } else {
        // The channel full to the surface and the water over its top width.
        const double d0 = -dre.ZBOTDR[i];
        const double a0 = d0 * (w + d0 / s);
        storage += (a0 + level * (w + 2.0 * d0 / s)) / dre.L[i];
      }
    }
    st[NSTTAB + j] = storage;
    // Channel dimensions so extreme that the storage overflows.
    if (!std::isfinite(storage)) {
      in.refuse("the storage of the secondary channels at the level " + number(level) + " cm is out of range");
    }
  }
}

}  // namespace

void RDDRE(const std::string& DRFIL, const std::string& PATH, int BDAYNR, int BYEAR, int FMAY,
           double T, int NUMNOD, const Arr<double, MACP>& DZ, int LOGF, DRESET& dre, DRAFLX& dra,
           double& WLS, double& RSRO, double& WSTINI) {
  const std::string name = fullFileName(PATH, DRFIL, ".DRE");
  const std::string found = findFile(name);
  if (found.empty()) {
    writeLine(LOGF, "VADO can not find the input file");
    writeLine(LOGF, name);
    STOP("The .DRE file was not found: VADO stopped !");
  }
  const int unit = FINDUNIT(10);
  Reader in{unit, openInput(unit, found), shortFileName(DRFIL, ".DRE"), LOGF, BDAYNR, BYEAR, FMAY};

  // Every run starts from the file alone.
  dre = DRESET();
  dra.WLPTAB.fill(0.0);
  dra.NWLPTAB = 0;
  dra.QDRD = 0.0;
  dra.WLST = dra.WST = dra.HWLMAN = dra.VTAIR = 0.0;
  dra.IMPER = dra.OVERFL = dra.NUMADJ = 0;
  dra.WLSOSC.fill(0.0);
  WLS = 0.0;
  WSTINI = 0.0;

  in.ALTCU = in.real("ALTCU", -3.0e5f, 3.0e5f);
  RSRO = in.real("RSRO", 0.001f, 1.0f);
  dra.NRSRF = in.integer("NRSRF", 1, MAXLEV);
  levelTable(in, dra.NRSRF, dre);

  dra.SWSRF = in.integer("SWSRF", 1, 3);
  if (dra.SWSRF == 1) {
    // No surface water system: no balance, no level.
    dra.SWSEC = 0;
    closeUnit(unit);
    return;
  }
  dre.NRPRI = dra.SWSRF == 3 ? 1 : 0;
  dre.NRSEC = dra.NRSRF - dre.NRPRI;
  if (dre.NRSEC <= 0) STOP("RDDRE - secondary system not specified");
  if (dre.SWDTYP[dre.NRPRI + 1] != 0) STOP("RDDRE - Deepest sec. level must be open");
  // Infiltration divides by its resistance.
  for (int n = 1; n <= dra.NRSRF; ++n) {
    if (!(dre.RINFI[n] > 0.0)) {
      in.refuse(rowName(n, "drainage level table") + ": RINFI =" + number(dre.RINFI[n]) + " should be larger than 0");
    }
  }
  const double zb = dre.ZBOTDR[dre.NRPRI + 1];

  if (dra.SWSRF == 3) {
    dra.NWLPTAB = in.levels(dra.WLPTAB, "primary level table", "RDDRE - WLPTAB too large",
                            "RDDRE: water level in primary system must be negative");
    dra.WLP = AFGEN(dra.WLPTAB.data(), dra.NWLPTAB, T + 1.0);
  } else {
    JMPLBL(unit, in.filnam, LOGF, "SWSEC");
  }
  dra.SWSEC = in.integer("SWSEC", 1, 2);

  if (dra.SWSEC == 1) {
    dre.NWLSTAB = in.levels(dre.WLSTAB, "secondary level table", "RDDRE - WLSTAB too large", nullptr);
    WLS = AFGEN(dre.WLSTAB.data(), dre.NWLSTAB, T + 1.0);
  } else {
    JMPLBL(unit, in.filnam, LOGF, "WLACT");
    const double wlact = in.real("WLACT", static_cast<float>(in.ALTCU + zb), static_cast<float>(in.ALTCU));
    WLS = dra.WLST = wlact - in.ALTCU;
    dre.OSSWLM = in.real("OSSWLM", 0.0f, 10.0f);
    dre.NMPER = in.NMPER = in.integer("NMPER", 1, MAPER);
    int nrman2 = 0;
    managementTable(in, dre, nrman2);
    dre.SWQHR = in.integer("SWQHR", 1, 2);
    if (dre.SWQHR == 1) {
      const double sofcu = in.real("SOFCU", 0.1f, 1.0e5f);
      weirTable(in, sofcu, zb, dre);
    } else {
      JMPLBL(unit, in.filnam, LOGF, "LABEL4d");
      in.integer("LABEL4d", 0, 10);
      dischargeTable(in, zb, dre);
    }
    JMPLBL(unit, in.filnam, LOGF, "LABEL4e");
    in.integer("LABEL4e", 0, 10);
    if (nrman2 > 0) {
      dropRateTable(in, nrman2, NUMNOD, DZ, dre);
      schemeTable(in, nrman2, zb, dre);
    }
  }
  closeUnit(unit);

  storageTable(in, zb, dra.NRSRF, dre);
  dra.WST = WSTLEV(WLS, dre.STTAB);
  WSTINI = dra.WST;
}

}  // namespace vado
