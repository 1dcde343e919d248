/*
 * Appends a block of profile rows to a result file, one row per compartment and then an empty
 * line. The first call of a run opens the file and writes its heading; the unit number kept in
 * OUTFILES leads later calls back to it. The flag is raised after the block, while its dates
 * depend on whether the block is the first.
 */
#include <string>

#include "output/outlib.h"
#include "output/writers.h"
#include "runcontrol/fortfmt.h"

namespace vado {

void OUTVAP(OUTFILES& files, const RUNSET& runset, const OUTSET& outset, const CLOCK& clock,
            const PROFIL& profil, NODES& nodes) {
  const bool first = files.FLVAP == 0;
  if (first) {
    OutFile& out = openRunFile(files.UNVAP, runset.PATH, runset.SUBRUNS[clock.IRUN].OUTFIL,
                               ".VAP", outset.STATUS);
    out.line("*      date       depth  water       head     solute  temp       Wflux       Sflux");
    out.line("*                    cm    (-)         cm     mg/cm3     C        cm/d    mg/cm2/d");
  }
  OutFile& out = outputOn(files.UNVAP);
  std::string row;
  for (int i = 1; i <= profil.NUMNOD; ++i) {
    if (runset.SWHEA == 0) nodes.TSOIL[i] = -99.9;
    if (runset.SWSOLU == 0) nodes.CML[i] = 0.0;
    // The flux of a compartment is the mean of Q[i] and Q[i + 1], so Q must be filled up to NUMNOD
    // + 1.
    const double wflux = (nodes.Q[i] + nodes.Q[i + 1]) / 2.0;
    double sflux = wflux * nodes.CML[i];
    if (sflux == 0.0) sflux = 0.0;  // no solute moves: no sign, whichever way the water flows
    row.clear();
    putDate(row, clock.DAYNR, clock.IYEAR, clock.T, first);
    putX(row, 1);
    putF(row, nodes.Z[i], 7, 1);
    putF(row, nodes.THETA[i], 7, 3);
    putF(row, nodes.H[i], 11, 3);
    putE(row, nodes.CML[i], 11, 3);
    putF(row, nodes.TSOIL[i], 6, 1);
    putE(row, wflux, 12, 3);
    putE(row, sflux, 12, 3);
    out.line(row);
  }
  out.line("");
  files.FLVAP = 1;
}

}  // namespace vado
