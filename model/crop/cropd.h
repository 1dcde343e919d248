#pragma once

#include "crop/cropgrowth.h"
#include "crop/cropif.h"
#include "crop/leafclass.h"
#include "crop/rdcrpd.h"
#include "runcontrol/farray.h"
#include "runcontrol/state.h"

namespace vado {

// What the detailed crop keeps from one call to the next. Weights are dry
// weights in kg/ha.
struct CROPDSTATE {
  CropLife life;
  CROPDPAR par;            // the crop file
  double LEAFWT = 0;       // living leaves, the sum of the leaf classes
  double STEMWT = 0;       // living stems
  double ORGWT = 0;        // living storage organs
  double ROOTWT = 0;       // living roots
  double DEADLEAFWT = 0;   // dead leaves since the crop's start
  double DEADSTEMWT = 0;   // dead stems since the crop's start
  double ABOVEWT = 0;      // above-ground dry matter, living and dead
  LEAFCLASSES leaves;
  double LAIEXPO = 0;      // leaf area index of unlimited exponential growth
  double SUMPTRA = 0, SUMTRA = 0;    // potential and actual transpiration since the start, cm
  double SUMPTRA1 = 0, SUMTRA1 = 0;  // the same over the days from DVS 1 on
  double CRT0 = 0, CRT1 = 0;         // their ratios, 0..1
  // ABOVEWT and ORGWT of the potential pass, per crop position and crop day.
  Arr2<double, 3, MACROPDAY> POTABOVE;
  Arr2<double, 3, MACROPDAY> POTORG;
  CropOutFile out;
};

// The detailed crop: growth from light interception and CO2 assimilation,
// development by temperature sums (and day length before anthesis), leaves
// in age classes, death of leaves, stems and roots, and rooting depth. Task 1
// starts the crop of the calendar's current position (both passes), task 2
// computes and integrates the day (both passes), task 3 writes its crop
// output record (full pass). Other task codes do nothing.
void CROPD(int task, VadoState& s, CROPDSTATE& st);

}  // namespace vado
