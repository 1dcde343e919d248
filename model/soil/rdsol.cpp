/*
 * Loads the soil hydraulic functions of one layer into the shared HYDPAR, either as a table on a
 * water content grid of 0.01 or as closed-form coefficients. RDSOL finds and opens the file, reads
 * SWPHYS to choose the form, and passes the same open unit on to readTable or readClosedForm
 * before closing it. Both readers set THSAT and KSAT; the table reader adds midpoint heads and
 * capacities, the closed-form reader COFGEN and KSAT99. A broken rule ends in STOP, so no caller
 * goes on with a half-filled layer.
 */
#include "soil/rdsol.h"

#include <array>
#include <cmath>

#include "runcontrol/console.h"
#include "runcontrol/filenames.h"
#include "runcontrol/freeformat.h"
#include "runcontrol/keyword.h"
#include "runcontrol/stop.h"
#include "runcontrol/tablerow.h"
#include "runcontrol/units.h"
#include "soil/nodefun.h"

namespace vado {

namespace {

void logAndConsole(int logf, const std::string& line) {
  writeLine(logf, line);
  CONSOLE(line);
}

// A rule of the table or the coefficients that the file breaks.
[[noreturn]] void refuse(int logf, const std::string& filnam, const std::string& rule) {
  writeLine(logf, " Fatal error in file: " + filnam + ": " + rule);
  STOP("Check log file");
}

// Closed form needed for a process: the three-line message and the stop.
[[noreturn]] void needsClosedForm(int logf, const std::string& filnam, const std::string& process) {
  logAndConsole(logf, " Error in file:" + filnam + ": In order to calculate " + process +
                          ", the soil hydraulic functions");
  logAndConsole(logf, " should be described by the Mualem-Van Genuchten model;");
  logAndConsole(logf, " please adapt the *.SOL file");
  STOP("Check log file");
}

// Rows are gathered in local arrays first, because their place in HYDPAR depends on the first
// water content: row number r is 100 theta rounded, so a table starting at 0.05 fills rows 5, 6, 7
// and on.
void readTable(LineFile& file, int logf, const std::string& filnam, int L, HYDPAR& hyd) {
  std::array<double, MATAB> th{}, h{}, k{};
  int rows = 0;
  while (nextTableRow(file, rows, "a row of the table")) {
    // Tested before the row is stored, since the local arrays hold MATAB rows.
    if (rows == MATAB) {
      writeLine(logf, " Fatal error in file: " + filnam + ": more than 99 rows in the table");
      STOP("RDSOL - table too long");
    }
    ListReader(file, "a row of the table").read(th[rows]).read(h[rows]).read(k[rows]);
    ++rows;
  }

  // The mirroring at the end reads two rows below the saturated one, which must exist.
  if (rows < 3) refuse(logf, filnam, "the table of the soil hydraulic functions needs at least three rows");
  // Two mirrored rows follow the saturated one, within the table's 99 rows;
  // both ends are tested before they become row numbers.
  auto inTable = [](double theta) { return theta >= 0.005 && theta < 0.975; };
  // At most 0.974 gives row 97, leaving 98 and 99 for the mirrored rows. The negated test also
  // refuses a NaN, which has no valid conversion to int.
  if (!(inTable(th[0]) && inTable(th[rows - 1]))) {
    refuse(logf, filnam, "the water contents of the table should lie between 0.01 and 0.97");
  }
  int ithmin = static_cast<int>(100.0 * th[0] + 0.5);
  int ithmax = static_cast<int>(100.0 * th[rows - 1] + 0.5);
  // Row r stands for the water content r/100: every row must lie on that grid.
  for (int j = 0; j < rows; ++j) {
    // The tolerance is 0.0005 in water content: with a first row of 0.05, the third must lie
    // within 0.0695 .. 0.0705.
    if (!(std::fabs(100.0 * th[j] - (ithmin + j)) <= 0.05)) {
      refuse(logf, filnam, "the water contents of the table should rise in steps of 0.01");
    }
  }
  hyd.ITHMIN[L] = ithmin;
  hyd.ITHMAX[L] = ithmax;
  hyd.THSAT[L] = th[rows - 1];
  hyd.KSAT[L] = k[rows - 1];
  for (int j = 0; j < rows; ++j) {
    hyd.HTAB(L, ithmin + j) = h[j];
    hyd.KTAB(L, ithmin + j) = k[j];
  }

  if (hyd.HTAB(L, ithmin) > -990000.0) {
    logAndConsole(logf, " Fatal error in file: " + filnam + ": the lowest pressure head in");
    logAndConsole(logf, " the table of the soil hydraulic functions should be smaller than or equal to -1.0e6");
    STOP("Check log file");
  }
  if (hyd.HTAB(L, ithmax) < -1.0e-6) {
    logAndConsole(logf, " Fatal error in file: " + filnam + ": the highest pressure head in");
    logAndConsole(logf, " the table of the soil hydraulic functions should be equal to zero");
    STOP("Check log file");
  }
  // A rise too small for a finite moisture capacity counts as none.
  for (int r = ithmin + 1; r <= ithmax; ++r) {
    double rise = hyd.HTAB(L, r) - hyd.HTAB(L, r - 1);
    if (!(rise > 0.0) || !std::isfinite(0.01 / rise)) {
      refuse(logf, filnam, "the pressure heads of the table should rise with the water content");
    }
  }

  // Entry r describes the interval from r to r + 1: heads of -200 and -100 cm give a midpoint of
  // -150 and a capacity of 0.01 / 100 = 1.0e-4 per cm.
  for (int r = ithmin; r < ithmax; ++r) {
    // Halved first: the sum of two heads near the largest real would overflow.
    hyd.HMTAB(L, r) = hyd.HTAB(L, r) / 2.0 + hyd.HTAB(L, r + 1) / 2.0;
    hyd.CTAB(L, r) = 0.01 / (hyd.HTAB(L, r + 1) - hyd.HTAB(L, r));
  }
  // The saturated row has no interval above it, so it takes head zero and the capacity of the
  // interval below.
  hyd.HMTAB(L, ithmax) = 0.0;
  hyd.CTAB(L, ithmax) = hyd.CTAB(L, ithmax - 1);
  // Mirrored heads above saturation let interpolation run past it.
  hyd.HTAB(L, ithmax + 1) = -hyd.HTAB(L, ithmax - 1);
  hyd.HTAB(L, ithmax + 2) = -hyd.HTAB(L, ithmax - 2);
  hyd.KTAB(L, ithmax + 1) = hyd.KTAB(L, ithmax);
  hyd.KTAB(L, ithmax + 2) = hyd.KTAB(L, ithmax);
}

// The order of reading matters: COFGEN1 is the lower bound for COFGEN2, and COFGEN4 that for
// COFGEN8.
void readClosedForm(int unit, int logf, const std::string& filnam, int L, int SWSCAL, int ISCLAY,
                    const Arr<double, MAXRUN>& FSCALE, int IRUN, int SWHYST, HYDPAR& hyd) {
  JMPLBL(unit, filnam, logf, "COFGEN1");
  double thr = RSDOUR(unit, filnam, logf, "COFGEN1", 0.0f, 0.4f);
  double ths = RSDOUR(unit, filnam, logf, "COFGEN2", static_cast<float>(thr), 0.95f);
  double ks = RSDOUR(unit, filnam, logf, "COFGEN3", 0.01f, 10000.0f);
  double alfad = RSDOUR(unit, filnam, logf, "COFGEN4", 1.0e-5f, 1.0f);
  double lambda = RSDOUR(unit, filnam, logf, "COFGEN5", -25.0f, 25.0f);
  double n = RSDOUR(unit, filnam, logf, "COFGEN6", 1.0f, 5.0f);
  if (SWHYST > 0) {
    hyd.COFGEN(8, L) = RSDOUR(unit, filnam, logf, "COFGEN8", static_cast<float>(alfad), 1.0f);
  }
  // The range tests admit both; neither gives a usable curve.
  if (n <= 1.0) refuse(logf, filnam, "COFGEN6 (n) should be larger than 1");
  if (ths <= thr) refuse(logf, filnam, "COFGEN2 (saturated water content) should be larger than COFGEN1");

  double m = 1.0 - 1.0 / n;
  // A factor of 2 makes Ks four times and alpha twice as large. This comes before the storing, so
  // KSAT and KSAT99 are scaled too.
  if (SWSCAL == 1 && ISCLAY == L) {
    double f = FSCALE[IRUN];
    ks *= f * f;
    alfad *= f;
  }
  hyd.COFGEN(1, L) = thr;
  hyd.COFGEN(2, L) = ths;
  hyd.COFGEN(3, L) = ks;
  hyd.COFGEN(4, L) = alfad;
  // Slot 5 holds a combined exponent, not lambda itself: lambda 0.5 and n 2 give m 0.5 and 2.5 *
  // 0.5 = 1.25.
  hyd.COFGEN(5, L) = (lambda + 2.0) * m;
  hyd.COFGEN(6, L) = n;
  hyd.COFGEN(7, L) = m;
  hyd.THSAT[L] = ths;
  hyd.KSAT[L] = ks;
  // Takes lambda as read, since closedConductivity expects it rather than the exponent in slot 5.
  hyd.KSAT99[L] = closedConductivity(0.99, ks, lambda, m);
}

}  // namespace

void RDSOL(const std::string& SOLFIL, const std::string& PATH, int L, int SWSCAL, int ISCLAY,
           const Arr<double, MAXRUN>& FSCALE, int IRUN, int LOGF, int SWHYST, int SWMOBI,
           HYDPAR& hyd) {
  std::string filnam = shortFileName(SOLFIL, ".SOL");
  std::string name = fullFileName(PATH, SOLFIL, ".SOL");
  std::string path = findFile(name);
  if (path.empty()) {
    writeLine(LOGF, "VADO can not find the input file: " + name);
    STOP("The .SOL file was not found: VADO stopped !");
  }
  int unit = FINDUNIT(16);
  LineFile& file = openInput(unit, path);
  int swphys = RSINTR(unit, filnam, LOGF, "SWPHYS", 0, 1);
  hyd.SWPHYS[L] = swphys;
  if (swphys == 0) {
    if (SWHYST > 0) needsClosedForm(LOGF, filnam, "hysteresis");
    if (SWMOBI == 1) needsClosedForm(LOGF, filnam, "preferential flow");
    readTable(file, LOGF, filnam, L, hyd);
  } else {
    readClosedForm(unit, LOGF, filnam, L, SWSCAL, ISCLAY, FSCALE, IRUN, SWHYST, hyd);
  }
  closeUnit(unit);
}

}  // namespace vado
