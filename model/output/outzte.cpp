#include <cmath>
#include <string>

#include "output/simfiles.h"
#include "runcontrol/fortfmt.h"

namespace vado {

namespace {

// One line: year, day number, whole days of TCUM, the air temperature and
// the temperature of every compartment, all of them on the line however
// many compartments the profile has.
void temperatures(OutFile& file, const CLOCK& c, int NUMNOD, double air,
                  const Arr<double, MACP>& soil) {
  std::string line;
  line.reserve(14 + 6 * (NUMNOD + 1));
  putI(line, c.IYEAR, 4);
  line += ' ';
  putI(line, c.DAYNR, 3);
  line += ' ';
  putI(line, static_cast<long long>(std::trunc(c.TCUM)), 5);
  putF(line, air, 6, 1);
  for (int i = 1; i <= NUMNOD; ++i) putF(line, soil[i], 6, 1);
  file.line(line);
}

}  // namespace

void OUTZTE(SIMFILES& files, VadoState& s, const Arr<double, MACP>& TEMPI) {
  OUTSET& out = s.outset;
  const int NUMNOD = s.profil.NUMNOD;
  if (files.FLZTE == 0) {
    OutFile& file = openSimFile(out.UNZTE, 76, s, out.ZTENAM, ".ZTE");
    writeSimHeader(file, s, out.ZTENAM, ".ZTE", "soil temperature profiles");
    // The initial profile, with the top compartment's temperature for the air.
    temperatures(file, s.clock, NUMNOD, TEMPI[1], TEMPI);
    files.FLZTE = 1;
  }
  temperatures(outputOn(out.UNZTE), s.clock, NUMNOD, s.metday.TAV, s.nodes.TSOIL);
}

}  // namespace vado
