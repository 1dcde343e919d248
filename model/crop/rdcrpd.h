#pragma once
#include <string>

#include "crop/rdcrps.h"
#include "runcontrol/farray.h"

namespace vado {

// Capacity of the detailed crop's and the grass's tables, in numbers: up to
// 15 (argument, value) pairs. The root density table holds MARDCTB.
inline constexpr int MACRPDTB = 30;

// A table of the detailed crop or grass file and the number of its values in
// use (whole pairs only).
struct CropTable {
  Arr<double, MACRPDTB> v;
  int n = 0;
};

// The detailed crop parameter file as read.
struct CROPDPAR {
  int SWCF = 0;          // CFTB holds 1 crop factors, 2 crop heights (cm)
  CropTable CFTB;        // DVS -> crop factor or height
  int IDSL = 0;          // development before anthesis: 0 temperature, 1 day length, 2 both
  double DLO = 0;        // optimum day length, h (IDSL 1, 2)
  double DLC = 0;        // critical day length, h (IDSL 1, 2)
  double TSUMEA = 0;     // temperature sum emergence - anthesis, C d
  double TSUMAM = 0;     // temperature sum anthesis - maturity, C d
  CropTable DTSMTB;      // daily mean temperature -> increase of the temperature sum
  double DVSEND = 0;     // development stage at harvest
  double TDWI = 0;       // initial total dry weight, kg/ha
  double LAIEM = 0;      // leaf area index at emergence (range-tested only)
  double RGRLAI = 0;     // maximum relative increase of the leaf area index, 1/d
  CropTable SLATB;       // DVS -> specific leaf area, ha/kg
  double SPA = 0;        // specific pod area, ha/kg
  double SSA = 0;        // specific stem area, ha/kg
  double SPAN = 0;       // life span of leaves at 35 C, d
  double TBASE = 0;      // lower threshold temperature of leaf ageing, C
  double KDIF = 0, KDIR = 0;
  double EFF = 0;        // light use efficiency of single leaves
  CropTable AMAXTB;      // DVS -> maximum leaf assimilation rate, kg CO2/ha/h
  CropTable TMPFTB;      // day-time mean temperature -> factor of AMAX
  CropTable TMNFTB;      // mean minimum temperature -> factor of the gross assimilation
  double CVL = 0, CVO = 0, CVR = 0, CVS = 0;  // conversion efficiencies, kg/kg
  double Q10 = 0;
  double RML = 0, RMO = 0, RMR = 0, RMS = 0;  // maintenance respiration, kg CH2O/kg/d
  CropTable RFSETB;      // DVS -> senescence factor of the maintenance respiration
  CropTable FRTB;        // DVS -> fraction of the dry matter increase to the roots
  CropTable FLTB;        // DVS -> fraction of the above-ground increase to the leaves
  CropTable FSTB;        // ... to the stems
  CropTable FOTB;        // ... to the storage organs
  double PERDL = 0;      // maximum relative death rate of leaves by water stress, 1/d
  CropTable RDRRTB;      // DVS -> relative death rate of roots, 1/d
  CropTable RDRSTB;      // DVS -> relative death rate of stems, 1/d
  double HLIM1 = 0, HLIM2U = 0, HLIM2L = 0, HLIM3H = 0, HLIM3L = 0, HLIM4 = 0;
  double RSC = 0;
  double ADCRH = 0, ADCRL = 0;
  double ECMAX = 0, ECSLOP = 0;
  double COFAB = 0;
  Arr<double, MARDCTB> RDCTB;  // densities scaled to integrate to 1 over depth 0..1
  int NRDCTB = 0;
  double RDI = 0;        // initial rooting depth, cm
  double RRI = 0;        // maximum daily increase of the rooting depth, cm/d
  double RDC = 0;        // maximum rooting depth of the crop, cm
};

// T(x) of a crop table.
double AFGEN(const CropTable& t, double x);

// Refuses (see refuseInput) a conversion efficiency CV of 0 (key `cvLabel`)
// for an organ to which the partitioning table FTB (key `ftbLabel`) gives a
// share of the assimilates: they would be spent without forming dry matter.
void refuseUnfedConversion(int LOGF, const std::string& filnam, const char* cvLabel, double CV,
                           const char* ftbLabel, const CropTable& FTB);

// Reads the detailed crop file CRPFIL + ".CRP" in the data folder PATH into
// `p`. Stops the model when the file is missing, a key or the label TSUMEA or
// DTSMTB is missing, a value is out of range, a table holds no pair or more
// than it can, the root density table holds no roots, or a value that the
// model divides by is 0: a temperature sum that the development needs,
// KDIF, Q10, the conversion efficiency of an organ that gets assimilates,
// and DLO - DLC under IDSL 1 or 2.
void RDCRPD(const std::string& CRPFIL, const std::string& PATH, int LOGF, CROPDPAR& p);

}  // namespace vado
