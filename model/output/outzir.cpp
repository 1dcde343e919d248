/*
 * Appends one irrigation record per call to a whole-simulation file, which is opened and given its
 * header when the flag is still 0.
 */
#include <cmath>
#include <string>

#include "output/simfiles.h"
#include "runcontrol/fortfmt.h"

namespace vado {

void OUTZIR(SIMFILES& files, VadoState& s) {
  OUTSET& out = s.outset;
  if (files.FLZIR == 0) {
    OutFile& file = openSimFile(out.UNZIR, 74, s, out.ZIRNAM, ".ZIR");
    writeSimHeader(file, s, out.ZIRNAM, ".ZIR", "irrigations");
    files.FLZIR = 1;
  }
  const CLOCK& c = s.clock;
  std::string line = "'IRRIGATION'";
  putI(line, c.IYEAR, 5);
  line += ' ';
  putI(line, c.DAYNR, 3);
  line += ' ';
  // Whole days only: a TCUM of 45.8 is written as 45.
  putI(line, static_cast<long long>(std::trunc(c.TCUM)), 5);
  putF(line, s.irrday.GIRD / 100.0, 10, 3);  // cm to m
  putF(line, s.irrday.CIRR, 10, 3);
  outputOn(out.UNZIR).line(line);
}

}  // namespace vado
