#pragma once

#include "crop/cropgrowth.h"
#include "crop/cropif.h"
#include "crop/leafclass.h"
#include "crop/rdgrass.h"
#include "runcontrol/farray.h"
#include "runcontrol/state.h"

namespace vado {

// What grass keeps from one call to the next. Weights are dry weights in
// kg/ha.
struct GRASSSTATE {
  CropLife life;
  GRASSPAR par;            // the grass file
  double LEAFWT = 0;       // living leaves, the sum of the leaf classes
  double LEAFAREA = 0;     // their leaf area index
  double STEMWT = 0;       // living stems
  double ROOTWT = 0;       // living roots
  double DEADLEAFWT = 0;   // dead leaves since the last mowing
  double DEADSTEMWT = 0;   // dead stems since the last mowing
  double SHOOTDM = 0;      // shoot dry matter, living and dead
  double HARVSUM = 0;      // dry matter harvested by all mowings since the start
  LEAFCLASSES leaves;
  double LAIEXPO = 0;      // leaf area index of unlimited exponential growth
  double SUMPTRA = 0, SUMTRA = 0;  // potential and actual transpiration since the start, cm
  double CRT0 = 0;                 // their ratio, 0..1
  int REGROWDAY = 0;       // first crop day of growth after the last mowing; 0 at the start
  int CUTDELAY = 0;        // delay class of the last cut, 1..6
  // Rates of the last day computed, which the days of a regrowth delay keep.
  double GRRT = 0;         // root growth
  double GRST = 0, DRST = 0;  // stem growth and death
  double DRLV = 0;         // leaf death
  double RR = 0;           // rooting depth increase, cm/d
  // SHOOTDM and HARVSUM of the potential pass, per crop position and crop day.
  Arr2<double, 3, MACROPDAY> POTSHOOT;
  Arr2<double, 3, MACROPDAY> POTHARV;
  CropOutFile out;
};

// The delay class of a cut of `cut` kg/ha: 1 below 2000, one more for every
// further 500, 6 from 4000 on. The sward regrows from the day after the
// mowing day plus the delay.
int cutDelay(double cut);

// Mown grass: the growth machinery of the detailed crop without development
// stage and storage organs, every table a function of the crop day. The sward
// is mown when its shoot dry matter passes a threshold and regrows after a
// delay that grows with the cut. Task 1 starts the sward of the calendar's
// current position (both passes), task 2 computes and integrates the day
// (both passes), task 3 writes its crop output record (full pass). Other task
// codes do nothing.
void GRASS(int task, VadoState& s, GRASSSTATE& st);

}  // namespace vado
