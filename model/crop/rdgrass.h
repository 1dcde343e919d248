#pragma once
#include <string>

#include "crop/rdcrpd.h"
#include "runcontrol/farray.h"

namespace vado {

// The grass parameter file as read. Every table but TMPFTB, TMNFTB and RDCTB
// is a function of the crop day.
struct GRASSPAR {
  double TDWI = 0;       // initial total dry weight, kg/ha (its root and stem shares)
  double LAIEM = 0;      // leaf area index at the start and after every mowing
  double RGRLAI = 0;     // maximum relative increase of the leaf area index, 1/d
  CropTable SLATB;       // specific leaf area, ha/kg
  double SSA = 0;        // specific stem area, ha/kg
  double SPAN = 0;       // life span of leaves at 35 C, d
  double TBASE = 0;      // lower threshold temperature of leaf ageing, C
  double KDIF = 0, KDIR = 0;
  double EFF = 0;        // light use efficiency of single leaves
  CropTable AMAXTB;      // maximum leaf assimilation rate, kg CO2/ha/h
  CropTable TMPFTB;      // day-time mean temperature -> factor of AMAX
  CropTable TMNFTB;      // mean minimum temperature -> factor of the gross assimilation
  double CVL = 0, CVR = 0, CVS = 0;  // conversion efficiencies, kg/kg
  double Q10 = 0;
  double RML = 0, RMR = 0, RMS = 0;  // maintenance respiration, kg CH2O/kg/d
  CropTable RFSETB;      // senescence factor of the maintenance respiration
  CropTable FRTB;        // fraction of the dry matter increase to the roots
  CropTable FLTB;        // fraction of the above-ground increase to the leaves
  CropTable FSTB;        // ... to the stems
  double PERDL = 0;      // maximum relative death rate of leaves and stems by water stress, 1/d
  CropTable RDRRTB;      // relative death rate of roots (grass roots do not die)
  CropTable RDRSTB;      // relative death rate of stems, 1/d
  double HLIM1 = 0, HLIM2U = 0, HLIM2L = 0, HLIM3H = 0, HLIM3L = 0, HLIM4 = 0;
  double RSC = 0;
  double ADCRH = 0, ADCRL = 0;
  double ECMAX = 0, ECSLOP = 0;
  double COFAB = 0;
  Arr<double, MARDCTB> RDCTB;  // densities scaled to integrate to 1 over depth 0..1
  int NRDCTB = 0;
  double RDI = 0;        // initial rooting depth, cm
  double RRI = 0;        // maximum daily increase of the rooting depth, cm/d
  double RDC = 0;        // maximum rooting depth of the sward, cm
};

// Reads the grass file CRPFIL + ".CRP" in the data folder PATH into `p`.
// Stops the model when the file is missing, a key is missing or out of
// range, a table holds no pair or more than it can, the root density table
// holds no roots, or KDIF, Q10 or the conversion efficiency of an organ that
// gets assimilates is 0.
void RDGRASS(const std::string& CRPFIL, const std::string& PATH, int LOGF, GRASSPAR& p);

}  // namespace vado
