#pragma once

#include "runcontrol/clock.h"

namespace vado {

// The growth machinery that the detailed crop and grass share: assimilation,
// respiration, partitioning and conversion, death and rooting.

// Whether a crop of a model is on the field: started by task 1 in this run
// and pass and not yet ended. A model called for a crop it did not start
// (the calendar moved on to its position while another crop grew) leaves
// that crop alone.
struct CropLife {
  int ACTIVE = 0;
  int RUN = 0, PASS = 0;
  void start(const CLOCK& c) {
    ACTIVE = 1;
    RUN = c.IRUN;
    PASS = c.IPASS;
  }
  bool growing(const CLOCK& c) const { return ACTIVE != 0 && RUN == c.IRUN && PASS == c.IPASS; }
};

// Actual over potential transpiration, not limited; 1 without potential
// transpiration (no demand, no stress).
double waterRatio(double actual, double potential);

// Potential gross assimilation of the day in kg CH2O/ha/d: TOTASS of the
// canopy, times the reduction factor TMNF of low minimum temperatures.
double grossAssimilation(int DAYNR, double DAYLEN, double SINPROD, double COSPROD, double AMAX,
                         double EFF, double LAI, double KDIF, double RAD, double TMNF);

// Maintenance respiration (kg CH2O/ha/d) of organs whose weights times their
// relative rates sum to BASE, with the senescence factor RFSE and the
// temperature response Q10 around 25 C, at most the gross assimilation GASS.
double maintenanceRespiration(double BASE, double RFSE, double Q10, double TAV, double GASS);

// The share of the dry matter increase that the fractions place: FR to the
// roots and FL, FS, FO of the rest to leaves, stems and storage organs.
double partitionSum(double FR, double FL, double FS, double FO);

// The conversion factor CVF of assimilates into dry matter for the day's
// fractions and conversion efficiencies; 0 when an organ that gets
// assimilates converts none of them. Stops with "Partitioning error" when
// the fractions do not place the whole increase or FR is above 1.
double conversionFactor(double FR, double CVR, double FL, double CVL, double FS, double CVS,
                        double FO, double CVO);

// Stops with "Carbon balance error" when the dry matter increase DMI does
// not account for the available assimilates ASRC.
void checkCarbonBalance(double ASRC, double DMI, double SUM, double CVF, double GASS);

// The day's increase of the rooting depth: RRI up to the maximum RDCLIM, none
// when no dry matter goes to the roots or hardly anything is assimilated.
double rootingIncrease(double RDCLIM, double RD, double RRI, double FR, double PGASS);

// The day's leaf death (kg/ha) of leaves LEAFWT by water stress (RATIO of
// actual to potential transpiration, relative death rate PERDL) or by
// self-shading of a canopy of leaf area index LAI, whichever is larger; at
// most the leaves there are.
double leafDeath(double LEAFWT, double RATIO, double PERDL, double LAI, double KDIF);

}  // namespace vado
