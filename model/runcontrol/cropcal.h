#pragma once
#include <string>

#include "runcontrol/dates.h"
#include "runcontrol/farray.h"

namespace vado {

// The crop calendars of all runs (three positions each) and the position
// and state of the current crop.
struct CROPCAL {
  CROPCAL() {
    CRPFIL.fill(std::string(8, ' '));
    CAPFIL.fill(std::string(8, ' '));
  }
  Arr2<std::string, 3, MAXRUN> CRPFIL;   // crop data file, 8 characters
  FArray<FArray<int, 0, 3>, 1, MAXRUN> CROPTYPE;  // CROPTYPE[run][position]; position 0 is 0
  Arr2<std::string, 3, MAXRUN> CAPFIL;   // scheduling file, 8 characters; blank: none
  Arr2<DAYDATE, 3, MAXRUN> EMERGENCE;
  Arr2<DAYDATE, 3, MAXRUN> ENDCROP;
  Arr2<DAYDATE, 3, MAXRUN> STARTSCH;
  int ICROP = 0;
  int CROPSTAT = 0;    // 1 bare soil, 2 a crop
  int FLCROPINIT = 0;
  int CROPEND = 0;     // 0 growing, 1 mature, 2 forced end, 3 leaves dead
  int SCHEDSTAT = 0;   // 1 scheduling not begun, 2 begun
  int DAYCRP = 0;
};

}  // namespace vado
