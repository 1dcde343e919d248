/*
 * Writes one row of the solute balance to the .SBA file per call, opening the file and writing its
 * heading when FLSBA is 0. The terms are taken from BALTOT as they stand, without differences from
 * an earlier call, so nothing but the unit and flag is kept between calls.
 */
#include <string>

#include "output/outlib.h"
#include "output/writers.h"
#include "runcontrol/fortfmt.h"

namespace vado {

void OUTSBA(OUTFILES& files, const RUNSET& runset, const OUTSET& outset, const CLOCK& clock,
            const BALTOT& bal, double SOLBAL) {
  if (files.FLSBA == 0) {
    OutFile& out = openRunFile(files.UNSBA, runset.PATH, runset.SUBRUNS[clock.IRUN].OUTFIL,
                               ".SBA", outset.STATUS);
    out.line(
        "*DATE       DAY      SQTOP      DECTOT      ROTTOT       SAMPRO      SAMCRA       SQBOT"
        "       SQDRA       SQRAP       SAMAQ       SQSUR     SOLBAL      DATE*");
    out.line(
        "*dd/mm/yyyy  nr      mg/cm2      mg/cm2      mg/cm2      mg/cm2      mg/cm2      mg/cm2"
        "      mg/cm2      mg/cm2      mg/cm2      mg/cm2     mg/cm2 dd/mm/yyyy");
    out.line(
        "*<========><==><==========><==========><==========><==========><==========><==========>"
        "<==========><==========><==========><==========><=========><=========>");
    files.FLSBA = 1;
  }
  std::string row;
  putDate(row, clock.DAYNR, clock.IYEAR, clock.T);
  // The order follows the heading from SQTOP to SQSUR. Precipitation and irrigation are added to
  // give the single SQTOP column.
  for (double value : {bal.SQPREC + bal.SQIRR, bal.DECTOT, bal.ROTTOT, bal.SAMPRO, bal.SAMCRA,
                       bal.SQBOT, bal.SQDRA, bal.SQRAP, bal.SAMAQ, bal.SQSUR}) {
    putE(row, value, 12, 4);
  }
  // One column narrower than the terms before it, as the heading's rule has it.
  putE(row, SOLBAL, 11, 2);
  // The row is both source and target: its own first 11 columns are appended to close it.
  putDateAgain(row, row);
  outputOn(files.UNSBA).line(row);
}

}  // namespace vado
