#include <string>

#include "output/outlib.h"
#include "output/writers.h"
#include "runcontrol/fortfmt.h"

namespace vado {

namespace {

constexpr const char* INCHEAD[] = {
    "* Water balance increments (cm/period)",
    "",
    "*      Date Day    Rain   Irrig  Interc  Runoff   Transpiration     Evaporation Drainage QBottom",
    "*dd/mm/yyyy  nr   gross   gross                     pot     act     pot     act      net     net",
    "*<========><==><======><======><======><======><======><======><======><======><=======><======>",
};
// A row is as wide as the heading's rule.
constexpr std::size_t INCWIDTH = std::char_traits<char>::length(INCHEAD[4]);

}  // namespace

void OUTINC(OUTFILES& files, const RUNSET& runset, const OUTSET& outset, const CLOCK& clock,
            const BALTOT& bal) {
  if (files.FLINC == 0) {
    OutFile& out = openRunFile(files.UNINC, runset.PATH, runset.SUBRUNS[clock.IRUN].OUTFIL,
                               ".INC", outset.STATUS);
    for (const char* head : INCHEAD) out.line(head);
    files.FLINC = 1;
  }

  std::string& row = files.row;
  row.clear();
  row.reserve(INCWIDTH);
  putDate(row, clock.DAYNR, clock.IYEAR, clock.T);
  for (double value : {bal.IRAIN, bal.IGIRD, bal.IINTC, bal.IRUNO, bal.IPTRA, bal.ITRA, bal.IPEVA,
                       bal.IEVAP}) {
    putF(row, value, 8, 3);
  }
  // The interval drainage already holds the rapid drainage through cracks
  // (unlike the cumulative CQDRA), so IQDRAR is not added a second time: the
  // increments of a run then add up to the lateral flux of .WBA.
  putF(row, bal.IQDRA, 9, 3);
  putF(row, bal.IQBOT, 8, 3);
  outputOn(files.UNINC).line(row);
}

}  // namespace vado
