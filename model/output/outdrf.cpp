/*
 * Appends a pair of rows per call to the .DRF file, one with the increments since the previous
 * call and one with the cumulative totals. The totals come from BALTOT, and the increments are
 * differences from the totals kept in DRFSWB. The first call of a run, seen by FLDRF being 0,
 * opens the file, clears those kept totals, writes the heading and then goes on to write its own
 * pair of rows.
 */
#include <string>

#include "output/drfswb.h"
#include "output/outlib.h"
#include "runcontrol/fortfmt.h"

namespace vado {

void OUTDRF(int& UNDRF, int& FLDRF, DRFSWB& mem, const RUNSET& runset, const OUTSET& outset,
            const CLOCK& clock, const DRAFLX& dra, const DRESET& dre, const BALTOT& bal) {
  if (FLDRF == 0) {
    OutFile& out = openRunFile(UNDRF, runset.PATH, runset.SUBRUNS[clock.IRUN].OUTFIL, ".DRF", outset.STATUS);
    // With the kept totals at zero, the first increments of a run equal its cumulative values.
    // Left uncleared, they would be differences from an earlier run's totals.
    mem.CQD.fill(0.0);
    mem.CQDRD = mem.CRUNO = mem.CQDRAR = 0.0;
    out.line("* CUMULATIVE DRAINAGE FLUXES, SURFACE RUNOFF AND RAPID DRAINAGE:");
    out.line("*");
    out.line("* Total number of levels for drainage fluxes :" + fmtI(dra.NRSRF, 3));
    out.line("*");
    if (dre.NRPRI == 1) {
      out.line("* First level (primary system) NOT included in sw-reservoir");
      out.line("*");
      out.line("");
    } else {
      out.line("* First level (primary system) IS included in sw-reservoir");
      out.line("*");
    }
    out.line("* Meaning of symbols:");
    out.line("* - CQD(*)  : Drainage fluxes all levels");
    out.line("* - CQDRD   : Total of drainage fluxes into surface water reservoir (SWSRF>=1)");
    out.line("* - CRUNO   : Surface runoff (increment can be <0.0)");
    out.line("* - CQDRAR  : Rapid drainage (increment always >= 0.0)");
    out.line("* - cum     : cumulative value");
    out.line("* - inc     : incremental value");
    out.line("*");
    out.line("* DATE            CQD(1)  CQD(2)  CQD(3)  CQD(4)  CQD(5)   CQDRD   CRUNO  CQDRAR");
    out.line("* dd/mm/yyyy  nr    inc/    inc/    inc/    inc/    inc/    inc/    inc/    inc/");
    out.line("*                    cum     cum     cum     cum     cum     cum     cum     cum");
    out.line("*                   [cm]    [cm]    [cm]    [cm]    [cm]    [cm]    [cm]    [cm]");
    out.line("* <============><======><======><======><======><======><======><======><======>");
    FLDRF = 1;
  }

  // The leading digit tells the two rows apart: 1 for increments, 2 for cumulative values. With
  // the 15 date columns it fills the 16 columns before the first value.
  std::string inc = "1";
  std::string cum = "2";
  putDate(inc, clock.DAYNR, clock.IYEAR, clock.T);
  putDate(cum, clock.DAYNR, clock.IYEAR, clock.T);
  // Every level up to MAXLEV is written, whatever NRSRF is, so the columns after the levels keep
  // their places.
  for (int l = 1; l <= MAXLEV; ++l) {
    putF(inc, bal.CQD[l] - mem.CQD[l], 8, 2);
    putF(cum, bal.CQD[l], 8, 1);
    // Stored only after the increment is taken. With totals of 1.20 and then 1.50, the second call
    // writes 0.30 and 1.5.
    mem.CQD[l] = bal.CQD[l];
  }
  const double now[3] = {bal.CQDRD, bal.CRUNO, bal.CQDRAR};
  // Pointers, in the same order as the values above, so that the loop can update the kept totals
  // in place.
  double* before[3] = {&mem.CQDRD, &mem.CRUNO, &mem.CQDRAR};
  for (int j = 0; j < 3; ++j) {
    putF(inc, now[j] - *before[j], 8, 2);
    putF(cum, now[j], 8, 1);
    *before[j] = now[j];
  }
  OutFile& out = outputOn(UNDRF);
  out.line(inc);
  out.line(cum);
}

}  // namespace vado
