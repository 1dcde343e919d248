#include "drainage/rddrb.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "drainage/bocodrb.h"
#include "drainage/dradate.h"
#include "runcontrol/console.h"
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

struct Reader {
  int unit;
  LineFile& file;
  std::string filnam;
  int logf;

  int integer(const std::string& label, int lower, int upper) {
    return RSINTR(unit, filnam, logf, label, lower, upper);
  }
  double real(const std::string& label, float lower, float upper) {
    return RSDOUR(unit, filnam, logf, label, lower, upper);
  }
  void jump(const std::string& label) { JMPLBL(unit, filnam, logf, label); }

  // An input the drainage routines cannot work with although it passed the
  // range tests.
  [[noreturn]] void refuse(const std::string& detail) { refuseInput(logf, filnam, detail); }
  // A value that a formula divides by or takes the logarithm of.
  void positive(const std::string& label, double value, const std::string& when) {
    if (!(value > 0.0)) refuse("the variable " + label + " =" + fmtD(value, 10, 4) + " should be larger than 0" + when);
  }
  // The row that nextTableRow found, read from its own line, which must
  // hold at least `need` values.
  ListReader values(int need, const std::string& name, const std::string& what) {
    return rowValues(file, need, logf, filnam, name, what);
  }
  // Stops before the row that would make a table longer than `rows`.
  void limit(int read, int rows, const std::string& name) {
    if (read == rows) refuse("the " + name + " holds more than " + std::to_string(rows) + " rows");
  }
};

// A row of a channel level table: day and month, then a level.
bool isChannelRow(const std::string& line) {
  bool blank, comment;
  ANALIN(line, blank, comment);
  if (blank || comment || countValues(line) < 3) return false;
  std::string separated = line;
  std::replace(separated.begin(), separated.end(), ',', ' ');
  std::istringstream words(separated);
  std::string day, month, level;
  words >> day >> month >> level;
  int i = 0;
  double x = 0;
  return parseInteger(day, i) && parseInteger(month, i) && parseReal(level, x);
}

}  // namespace

void RDDRB(const std::string& DRFIL, const std::string& PATH, int BDAYNR, int BYEAR, int FMAY,
           int SWDIVD, int LOGF, DRBSET& drb, int& NRLEVS) {
  const std::string name = fullFileName(PATH, DRFIL, ".DRB");
  const std::string found = findFile(name);
  if (found.empty()) {
    writeLine(LOGF, "VADO can not find the input file");
    writeLine(LOGF, name);
    STOP("The .DRB file was not found: VADO stopped !");
  }
  const int unit = FINDUNIT(12);
  Reader in{unit, openInput(unit, found), shortFileName(DRFIL, ".DRB"), LOGF};

  drb.DRAMET = in.integer("DRAMET", 1, 3);
  if (drb.DRAMET != 3) NRLEVS = 1;

  if (drb.DRAMET == 1) {
    in.jump("LM1");
    drb.L[1] = 100.0 * in.real("LM1", 1.0f, 1000.0f);
    // Rows of groundwater level and flux, held as (|level|, flux), the
    // depth rising from row to row: the flux is interpolated in depth, and a
    // depth that does not rise would end the table there.
    drb.QDRTAB.fill(0.0);
    const std::string what = "a row of the drainage flux table";
    int rows = 0;
    while (nextTableRow(in.file, rows, what)) {
      in.limit(rows, MAQDRTAB, "drainage flux table");
      double gwl = 0, q = 0;
      in.values(2, "row " + std::to_string(rows + 1) + " of the drainage flux table", what).read(gwl).read(q);
      ++rows;
      drb.QDRTAB[2 * rows - 1] = std::fabs(gwl);
      drb.QDRTAB[2 * rows] = q;
      if (rows > 1 && !(drb.QDRTAB[2 * rows - 1] > drb.QDRTAB[2 * rows - 3])) {
        in.refuse("row " + std::to_string(rows) + " of the drainage flux table: the groundwater level" +
                  fmtD(gwl, 10, 4) + " does not lie deeper than the row before");
      }
    }
    drb.NQDRTAB = 2 * rows;
  } else if (drb.DRAMET == 2) {
    in.jump("IPOS");
    drb.IPOS = in.integer("IPOS", 1, 5);
    const int ipos = drb.IPOS;
    drb.BASEGW = in.real("BASEGW", -1.0e4f, 0.0f);
    drb.KHTOP = in.real("KHTOP", 0.0f, 1000.0f);
    if (ipos >= 3) {
      drb.KHBOT = in.real("KHBOT", 0.0f, 1000.0f);
    } else {
      in.jump("KVTOP");
    }
    if (ipos >= 4) {
      drb.KVTOP = in.real("KVTOP", 0.0f, 1000.0f);
      drb.KVBOT = in.real("KVBOT", 0.0f, 1000.0f);
    } else {
      in.jump("GEOFAC");
    }
    if (ipos == 5) {
      drb.GEOFAC = in.real("GEOFAC", 0.0f, 100.0f);
    } else {
      in.jump("ZINTF");
    }
    if (ipos >= 3) {
      drb.ZINTF = in.real("ZINTF", -1.0e4f, 0.0f);
    } else {
      in.jump("LM2");
    }
    drb.L[1] = 100.0 * in.real("LM2", 1.0f, 1000.0f);
    drb.WETPER = in.real("WETPER", 0.0f, 1000.0f);
    drb.ZBOTDR[1] = in.real("ZBOTDR", -1000.0f, 0.0f);
    drb.ENTRES = in.real("ENTRES", 0.0f, 1000.0f);
    // The formulas of the positions 2 to 5 take the logarithm of the wet
    // perimeter; every conductivity a position uses conducts the flow or
    // divides a resistance.
    const std::string when = " for IPOS = " + std::to_string(ipos);
    const double zbotdr = drb.ZBOTDR[1];
    if (ipos != 4) in.positive("KHTOP", drb.KHTOP, when);
    if (ipos >= 3) in.positive("KHBOT", drb.KHBOT, when);
    if (ipos >= 4) in.positive("KVTOP", drb.KVTOP, when);
    if (ipos == 4) in.positive("KVBOT", drb.KVBOT, when);
    if (ipos == 5) in.positive("GEOFAC", drb.GEOFAC, when);
    if (ipos >= 2) in.positive("WETPER", drb.WETPER, when);
    if (ipos >= 4 && drb.BASEGW == zbotdr) {
      in.refuse("the drain of IPOS = " + std::to_string(ipos) +
                " lies on the impervious layer (BASEGW = ZBOTDR), which leaves no flow region below it");
    }
    if (ipos == 5 && drb.ZINTF == zbotdr) {
      in.refuse("the drain of IPOS = 5 lies at the interface (ZINTF = ZBOTDR), which leaves no top layer below it");
    }
    // The resistance is smallest with the groundwater at the drain (the
    // vertical resistance vanishes, Hooghoudt's flow depth is least); where
    // it is not positive there, the drain would draw water uphill. A drain
    // that lies on the wrong side of the impervious layer or the interface
    // stops the run at its first drainage step instead.
    const bool placed = zbotdr >= drainBase(drb) && !(ipos == 4 && zbotdr > drb.ZINTF) &&
                        !(ipos == 5 && zbotdr < drb.ZINTF);
    if (ipos >= 2 && placed) {
      const double r = drainResistance(drb, zbotdr, 0.0);
      if (!(r > 0.0)) {
        in.refuse("the drainage resistance" + when + " with the groundwater at the drain (ZBOTDR =" +
                  fmtD(zbotdr, 10, 4) + ") is R =" + fmtD(r, 10, 4) + " d; it should be larger than 0");
      }
    }
  } else {
    in.jump("NRLEVS");
    NRLEVS = in.integer("NRLEVS", 1, MAXLEV);
    for (int n = 1; n <= NRLEVS; ++n) {
      const std::string k = std::to_string(n);
      in.jump("DRARES" + k);
      drb.DRARES[n] = in.real("DRARES" + k, 10.0f, 1.0e5f);
      drb.INFRES[n] = in.real("INFRES" + k, 0.0f, 1.0e5f);
      drb.SWALLO[n] = in.integer("SWALLO" + k, 1, 3);
      // Infiltration divides by its resistance.
      if (drb.SWALLO[n] != 3) in.positive("INFRES" + k, drb.INFRES[n], " when infiltration is allowed (SWALLO" + k + " = 1 or 2)");
      if (SWDIVD == 1) drb.L[n] = 100.0 * in.real("L" + k, 1.0f, 1000.0f);
      in.jump("ZBOTDR" + k);
      drb.ZBOTDR[n] = in.real("ZBOTDR" + k, -1000.0f, 0.0f);
      drb.SWDTYP[n] = in.integer("SWDTYP" + k, 1, 2);
      if (drb.SWDTYP[n] == 2) {
        // The line after SWDTYP (a column header) is passed over unless it
        // is the table's first row; the channel levels follow, always below
        // the surface, in date order: they are interpolated between the
        // dates, and a date that falls back would end the table there.
        const std::string* after = in.file.next();
        if (after != nullptr && isChannelRow(*after)) in.file.backspace();
        const std::string table = "channel level table of level " + k;
        const std::string what = "a row of the " + table;
        Arr<double, 2 * MADRTAB>& tab = drb.CHLTAB[n];
        int rows = 0;
        while (nextTableRow(in.file, rows, what)) {
          in.limit(rows, MADRTAB, table);
          const std::string name = "row " + std::to_string(rows + 1) + " of the " + table;
          int day = 0, month = 0;
          double level = 0;
          in.values(3, name, what).read(day).read(month).read(level);
          ++rows;
          tab[2 * rows - 1] = dayIndex(LOGF, in.filnam, in.file.lineNumber(), day, month, BDAYNR, BYEAR, FMAY);
          tab[2 * rows] = -std::fabs(level);
          if (rows > 1 && tab[2 * rows - 1] <= tab[2 * rows - 3]) {
            in.refuse(name + ": the date " + std::to_string(day) + "-" + std::to_string(month) +
                      " does not follow the date of the row before");
          }
        }
        drb.NCHLTAB[n] = 2 * rows;
      }
    }
  }
  closeUnit(unit);
}

}  // namespace vado
