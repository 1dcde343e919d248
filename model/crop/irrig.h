#pragma once
#include <string>

#include "crop/rdirr.h"
#include "runcontrol/state.h"

namespace vado {

// What irrigation keeps between its calls.
struct IRRSTATE {
  FIXIRG fix;         // the fixed irrigations of the run
  SCHEDSET sched;     // the scheduling criteria of the current crop
  int COUNTER = 0;    // task 3 calls since the last scheduled irrigation, fixed irrigation days not counted
  int OUTUNIT = 0;    // unit of the crop's scheduling output file
  int OUTOPEN = 0;    // 1 while it is open
  Arr<int, 3> WRITTEN;  // per crop position: 1 once this run has written its file
  std::string line;   // record buffer of the output file
};

// The water of the root zone (cm): total available water between field
// capacity (-100 cm) and HLIM4, readily available water, the available water
// at the current heads and the deficit to field capacity.
struct ROOTZONE {
  double TAW = 0, RAW = 0, AW = 0, DEF = 0;
};

// Compartment that holds the depth `z` (cm, negative below the surface): the
// first whose bottom is at or below it, the last when none is.
int NODEATDEPTH(double z, const PROFIL& profil);

// The root zone from the surface down to RDNEG of `s.cropsoil`, evaluated
// with the soil's hydraulic functions at the current heads.
ROOTZONE ROOTWATER(const VadoState& s);

// Irrigation: the fixed irrigations of the run's .IRG file and irrigations
// scheduled from the root zone's water by the criteria of the crop's .CAP
// file. The tasks in their own sense: 1 start of a run (read the fixed
// irrigations), 2 start of a crop (read its criteria), 3 the day's
// irrigation into IRRDAY, 4 end of a crop (close its scheduling output).
void IRRIG(int task, VadoState& s, IRRSTATE& st);

}  // namespace vado
