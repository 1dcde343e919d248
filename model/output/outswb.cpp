/*
 * Writes the surface water balance to the .SWB file and, when SWSEC is 2, the weir management to a
 * .MAN file. The first call of a run only opens the files, writes the headings and an initial row,
 * and clears the kept totals; later calls append data rows. Increments are differences between the
 * totals in BALTOT and those kept in DRFSWB, a structure shared with OUTDRF, though the two
 * writers use different members of it. The current management period is also stored in IMPER.
 */
#include <cmath>
#include <string>

#include "output/drfswb.h"
#include "output/outlib.h"
#include "runcontrol/console.h"
#include "runcontrol/fortfmt.h"
#include "runcontrol/stop.h"

namespace vado {

namespace {

void heading(OutFile& out) {
  out.line("* Surface water system:");
  out.line("*");
  out.line("* - GWL           : groundwater level + ponding (<0. = below s.s)");
  out.line("* - WLST          : target level,  aut. weir (<0. = b.s.s.) ");
  out.line("* - WLST          : weir crest,   fixed weir (<0. = b.s.s.) ");
  out.line("* - WLS           : surface water level (<0. = b.s.s.) ");
  out.line("* - WST           : storage in sw-reservoir, per unit area of* subcatchment");
  out.line("* - D+RO+R        : drainage fluxes (>0. = into sw) + runoff +* rapid drainage");
  out.line("* - QSUPP         : external supply to sw-reservoir");
  out.line("* - QOUT          : outflow from sw-reservoir");
  out.line("*");
  out.line("*DATE              GWL   WLST    WLS   WST D+RO+R  QSUPP   QOUT D+RO+R  QSUPP   QOUT");
  out.line("*dd/mm/yyyy  nr                               inc    inc    inc    cum    cum    cum");
  out.line("*                 [cm]   [cm]   [cm]  [cm]   [cm]   [cm]   [cm]   [cm]   [cm]   [cm]");
  out.line("*<============><=====><=====><=====><====><=====><=====><=====><=====><=====><=====>");
}

void managementHeading(OutFile& out) {
  out.line("* Surface water management:");
  out.line("*");
  out.line("* - SWMAN         : type of weir (f = fixed; a = automatic)");
  out.line("* - GWL           : groundwater level + ponding (<0. = below s.s)");
  out.line("* - HWLMAN        : pressure head used for target level (cm)");
  out.line("* - VTAIR         : total air volume in soil profile (cm)");
  out.line("* - WLST          : target level of autom. weir (<0. = b.s.s.) ");
  out.line("*              or : crest  level of fixed  weir (<0. = b.s.s.) ");
  out.line("* - WLS           : surface water level (<0. = b.s.s.) ");
  out.line("* - QOUT          : surface water outflow (<0. = supply)");
  out.line("* - NUMADJ        : number of adjustments of target level");
  out.line("* - OVERFL        : flag for overflow of aut. weir (o)");
  out.line("* - CREST         : Crest level (<0. = b.s.s.)");
  out.line("*");
  out.line("*DATE           SWMAN     GWL HWLMAN  VTAIR   WLST    WLS   QOUT NUMADJ OVERFL  CREST");
  out.line("*dd/mm/yyyy  nr          [cm]   [cm]   [cm]   [cm]   [cm]   [cm]'   [cm]");
  out.line("*<============><=====><=====><=====><=====><=====><=====><=====><=====><=====><=====>");
}

}  // namespace

void OUTSWB(int& UNSWB, int& FLSWB, DRFSWB& mem, const RUNSET& runset, const OUTSET& outset,
            const CLOCK& clock, const NODES& nodes, double WLS, DRAFLX& dra, const DRESET& dre,
            const BALTOT& bal) {
  // Stays 0 unless SWSEC is 2. It is used as an index only under that same condition.
  int k = 0;
  if (dra.SWSEC == 2) {
    // The fraction of the day is dropped, so a period includes the whole of its end day. With ends
    // at 100 and 200, T = 100.6 gives day 100 and period 1, and T = 101.0 gives period 2.
    const int day = static_cast<int>(std::trunc(clock.T));
    k = 1;
    while (k <= dre.NMPER && dre.IMPEND[k] < day) ++k;
    // No period ends on or after this day, so k is one past the last and must not be used as an
    // index.
    if (k > dre.NMPER) STOP("OUTSWB: err. sw-management periods");
    dra.IMPER = k;
  }
  // The groundwater level at the surface is shown as the ponding depth.
  const double level = std::fabs(nodes.GWL) < 1.0e-7 ? nodes.POND : nodes.GWL;
  const std::string& outfil = runset.SUBRUNS[clock.IRUN].OUTFIL;

  if (FLSWB == 0) {
    OutFile& out = openRunFile(UNSWB, runset.PATH, outfil, ".SWB", outset.STATUS);
    heading(out);
    // As wide as the 15 date columns, so the initial values stand under the same headings as the
    // later rows. The asterisk marks the row as a comment.
    std::string row = "*>> initial    ";
    putF(row, level, 7, 1);
    putF(row, dra.WLST, 7, 1);
    putF(row, WLS, 7, 1);
    putF(row, dra.WST, 6, 1);
    // The three increments and three cumulative values are all zero before the first interval.
    for (int j = 0; j < 6; ++j) putF(row, 0.0, 7, 2);
    out.line(row);
    // The .MAN file is opened together with the .SWB file, so FLSWB decides for both when a
    // heading is due.
    if (dra.SWSEC == 2) {
      managementHeading(openRunFile(mem.UNMAN, runset.PATH, outfil, ".MAN", outset.STATUS));
      mem.FLMAN = 1;
    }
    mem.INFLOW = mem.CQSUPP = mem.CQOUT = 0.0;
    FLSWB = 1;
    // No data row follows in this call, so the first increments cover the time from here to the
    // next call.
    return;
  }

  // The three terms share one column, D+RO+R, and are kept as one sum.
  const double inflow = bal.CQDRD + bal.CRUNO + bal.CQDRAR;
  // Storage now plus outflow, less initial storage plus all that came in. With WST 12, outflow 3,
  // initial storage 10, inflow 4 and supply 1 it is 15 - 15 = 0. An excess above 0.05 is reported
  // on the console, and the rows are still written.
  const double error = (dra.WST + bal.CQOUT) - (bal.WSTINI + inflow + bal.CQSUPP);
  if (error > 0.05) {
    CONSOLE("");
    CONSOLE(" >>Error in cumulative water balance of sw:" + fmtF(error, 5, 2));
  }

  std::string row;
  putDate(row, clock.DAYNR, clock.IYEAR, clock.T);
  putF(row, level, 7, 1);
  putF(row, dra.WLST, 7, 1);
  putF(row, WLS, 7, 1);
  putF(row, dra.WST, 6, 1);
  putF(row, inflow - mem.INFLOW, 7, 2);
  putF(row, bal.CQSUPP - mem.CQSUPP, 7, 2);
  putF(row, bal.CQOUT - mem.CQOUT, 7, 2);
  putF(row, inflow, 7, 2);
  putF(row, bal.CQSUPP, 7, 2);
  putF(row, bal.CQOUT, 7, 2);
  outputOn(UNSWB).line(row);

  if (dra.SWSEC == 2) {
    // Net outflow: negative when more was supplied.
    const double net = (bal.CQOUT - mem.CQOUT) - (bal.CQSUPP - mem.CQSUPP);
    std::string man;
    putDate(man, clock.DAYNR, clock.IYEAR, clock.T);
    // SWMAN is looked up for the current period, so the weir type can change during a run. For
    // type 1 the two target-level quantities are replaced by dashes of the same 7 columns.
    if (dre.SWMAN[k] == 1) {
      man += "    f  ";
      putF(man, level, 7, 1);
      man += "     - ";
      man += "     - ";
    } else {
      man += "    a  ";
      putF(man, level, 7, 1);
      putF(man, dra.HWLMAN, 7, 1);
      putF(man, dra.VTAIR, 7, 1);
    }
    putF(man, dra.WLST, 7, 1);
    putF(man, WLS, 7, 1);
    putF(man, net, 7, 1);
    putI(man, dra.NUMADJ, 7);
    // Six blanks and one character fill the 7 columns of OVERFL.
    man += "      ";
    man += dra.OVERFL == 1 ? 'o' : '-';
    putF(man, dre.HBWEIR[k], 7, 1);
    outputOn(mem.UNMAN).line(man);
  }
  // Updated last, because both the .SWB increments and the net outflow above need the totals of
  // the previous call.
  mem.INFLOW = inflow;
  mem.CQSUPP = bal.CQSUPP;
  mem.CQOUT = bal.CQOUT;
}

}  // namespace vado
