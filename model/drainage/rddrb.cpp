#include "drainage/rddrb.h"

#include <cmath>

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
  // Stops before the row that would make a table longer than `rows`.
  void limit(int read, int rows, const std::string& name) {
    if (read == rows) refuse("the " + name + " holds more than " + std::to_string(rows) + " rows");
  }
};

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
    // Rows of groundwater level and flux, held as (|level|, flux).
    drb.QDRTAB.fill(0.0);
    const std::string what = "a row of the drainage flux table";
    int rows = 0;
    while (nextTableRow(in.file, rows, what)) {
      in.limit(rows, MAQDRTAB, "drainage flux table");
      double gwl = 0, q = 0;
      ListReader(in.file, what).read(gwl).read(q);
      ++rows;
      drb.QDRTAB[2 * rows - 1] = std::fabs(gwl);
      drb.QDRTAB[2 * rows] = q;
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
    // perimeter; Ernst's resistances divide by the conductivities they name.
    const std::string when = " for IPOS = " + std::to_string(ipos);
    if (ipos >= 2) in.positive("WETPER", drb.WETPER, when);
    if (ipos == 4) {
      in.positive("KHBOT", drb.KHBOT, when);
      in.positive("KVTOP", drb.KVTOP, when);
      in.positive("KVBOT", drb.KVBOT, when);
      if (drb.BASEGW == drb.ZBOTDR[1]) {
        in.refuse("the drain of IPOS = 4 lies on the impervious layer (BASEGW = ZBOTDR), which leaves no flow region below it");
      }
    }
    if (ipos == 5) {
      in.positive("KHTOP", drb.KHTOP, when);
      in.positive("KVTOP", drb.KVTOP, when);
      in.positive("GEOFAC", drb.GEOFAC, when);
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
        // The line after SWDTYP is passed over whatever it holds; the
        // channel levels follow, always below the surface.
        in.file.next();
        const std::string what = "a row of the channel level table of level " + k;
        Arr<double, 2 * MADRTAB>& tab = drb.CHLTAB[n];
        int rows = 0;
        while (nextTableRow(in.file, rows, what)) {
          in.limit(rows, MADRTAB, "channel level table of level " + k);
          int day = 0, month = 0;
          double level = 0;
          ListReader(in.file, what).read(day).read(month).read(level);
          ++rows;
          tab[2 * rows - 1] = dayIndex(LOGF, in.filnam, in.file.lineNumber(), day, month, BDAYNR, BYEAR, FMAY);
          tab[2 * rows] = -std::fabs(level);
        }
        drb.NCHLTAB[n] = 2 * rows;
      }
    }
  }
  closeUnit(unit);
}

}  // namespace vado
