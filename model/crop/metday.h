#pragma once

#include "runcontrol/farray.h"

namespace vado {

// Detailed rainfall places of a day. The clock reads the place after the
// current interval, so one place more than intervals holds the time 2.0,
// beyond the day.
inline constexpr int MAXRAIREC = 100;

// The day's weather and atmospheric demand, written by METEO.
struct METDAY {
  double RAD = 0;     // global radiation, J/m2/d
  double TAV = 0;     // daily mean temperature, C
  double TAVD = 0;    // day-time mean temperature, C
  double TMNR = 0;    // mean minimum temperature of the last 7 days, C
  double GRAI = 0;    // gross rain of the day, cm
  double NRAI = 0;    // net rain of the day, cm
  double NIRD = 0;    // net irrigation of the day, cm
  double ATMDEM = 0;  // atmospheric demand, cm/d
  double PTRA = 0;    // potential transpiration, cm/d
  double PEVA = 0;    // potential soil evaporation, cm/d
  double RAIFLX = 0;  // rain flux of the current step, cm/d
  Arr<double, MAXRAIREC + 1> RAITIM;  // start of each interval, fraction of the day; unused: 2.0
  Arr<double, MAXRAIREC + 1> RAIINT;  // net rain intensity of each interval, cm/d
  int FLDETRAIN = 0;  // 1 when detailed rainfall of today was read
};

}  // namespace vado
