#include <string>

#include "output/outlib.h"
#include "output/writers.h"
#include "runcontrol/fortfmt.h"

namespace vado {

namespace {

// The header names eight compartments, 1 to 36. A deeper profile has more
// values per row; its header goes on in the same way, so that every value has
// its column and the first columns keep their places.
void writeHeader(OutFile& out, int values) {
  std::string title = "*DATE      DAY Compartment number------------------------------";
  std::string numbers = "*dd/mm/yyyy nr ";
  std::string rule = "*<========><==>";
  const int columns = values > 8 ? values : 8;
  for (int k = 0; k < columns; ++k) {
    if (k >= 8) title += "------";
    putI(numbers, 1 + 5 * k, 6);
    rule += "<====>";
  }
  out.line(title);
  out.line(numbers);
  out.line(rule);
}

}  // namespace

void OUTTEP(OUTFILES& files, const RUNSET& runset, const OUTSET& outset, const CLOCK& clock,
            const PROFIL& profil, const NODES& nodes) {
  const int values = (profil.NUMNOD + 4) / 5;
  if (files.FLTEP == 0) {
    OutFile& out = openRunFile(files.UNTEP, runset.PATH, runset.SUBRUNS[clock.IRUN].OUTFIL,
                               ".TEP", outset.STATUS);
    writeHeader(out, values);
    files.FLTEP = 1;
  }
  std::string row;
  putDate(row, clock.DAYNR, clock.IYEAR, clock.T);
  for (int k = 0; k < values; ++k) putF(row, nodes.TSOIL[1 + 5 * k], 6, 1);
  outputOn(files.UNTEP).line(row);
}

}  // namespace vado
