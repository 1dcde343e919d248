#pragma once

#include "runcontrol/farray.h"

namespace vado {

// Crop days of one crop: a crop lives within one run, which is at most a
// year long.
inline constexpr int MACROPDAY = 366;
// Leaf classes: the one of the crop's start and one more per crop day.
inline constexpr int MALEAF = MACROPDAY + 1;

// The living leaves of the detailed crop and of grass, one class per day of
// leaf formation, youngest first.
struct LEAFCLASSES {
  Arr<double, MALEAF> CLASSWT;   // kg/ha
  Arr<double, MALEAF> CLASSSLA;  // specific leaf area, ha/kg
  Arr<double, MALEAF> CLASSAGE;  // physiological age, d
  int NCLASS = 0;
};

// One class of weight `weight` and specific leaf area `sla`, age 0.
void startLeafClasses(LEAFCLASSES& lc, double weight, double sla);

// The weight of the leaves that die of age today besides the leaf death W,
// which empties the oldest classes: what W leaves of the next class and of
// the classes younger than it, as far as they are at or beyond the life
// span SPAN.
double leavesDyingOfAge(const LEAFCLASSES& lc, double W, double SPAN);

// Physiological ageing of the day: 1 at a daily mean temperature of 35 C,
// 0 at or below TBASE.
double physiologicalAgeing(double TAV, double TBASE);

// The specific leaf area of the day's new class, from the table value SLA,
// and the growth of the leaf area index of unlimited exponential growth
// GLAIEX: while that leaf area (LAIEXPO) is below 6 it limits the area that
// the new leaves GRLV (kg/ha) may have.
void newLeafArea(double LAIEXPO, double RGRLAI, double TAV, double TBASE, double GRLV, double SLA,
                 double& SLANEW, double& GLAIEX);

// The day's change of the classes: W is taken from the oldest classes, the
// classes at or beyond SPAN are dropped, the rest age by AGEING, and the new
// leaves GRLV with specific leaf area SLANEW become the youngest class.
// Gives the weight of the living leaves LEAFWT and their leaf area.
void updateLeafClasses(LEAFCLASSES& lc, double W, double SPAN, double AGEING, double GRLV,
                       double SLANEW, double& LEAFWT, double& LEAFAREA);

}  // namespace vado
