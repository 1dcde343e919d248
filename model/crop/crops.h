#pragma once

#include "crop/cropif.h"
#include "crop/rdcrps.h"
#include "runcontrol/farray.h"
#include "runcontrol/state.h"

namespace vado {

// Growth stages of the relative yield: one per KYTB pair.
inline constexpr int MASTAGE = MACRPSTB / 2;

// What the simple crop keeps from one call to the next, for the crop in hand.
struct CROPSSTATE {
  int STARTED = 0;              // 1 once a crop file has been read
  CROPSPAR par;                 // the crop file
  Arr<double, MASTAGE> DVSKY;   // DVS at which each growth stage begins (from KYTB)
  int NSTAGE = 0;
  double DVR = 0;               // development rate of the last day, 1/d
  double CPTRA = 0, CTRA = 0;   // potential and actual transpiration since the crop's start, cm
  double CRT = 0;               // their ratio, 0..1
  Arr<double, MASTAGE> SPTRA;   // potential transpiration of each stage, cm
  Arr<double, MASTAGE> STRA;    // actual transpiration of each stage, cm
  Arr<double, MASTAGE> SRATIO;  // their ratio, 0..1
  Arr<double, MASTAGE> SFACT;   // yield factor of each stage
  double RELY = 0;              // relative yield, 0..1
  CropOutFile out;              // the crop output file of this crop
};

// The simple crop: every crop property from tables against the development
// stage, which advances by a fixed length of the crop cycle or by
// temperature sums; the water stress is rated as a relative yield by growth
// stages. Task 1 starts the crop of the calendar's current position (both
// passes), task 2 advances it by the day (both passes), task 3 writes its
// crop output record (full pass). Other task codes do nothing.
void CROPS(int task, VadoState& s, CROPSSTATE& st);

}  // namespace vado
