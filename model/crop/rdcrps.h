#pragma once
#include <string>

#include "runcontrol/farray.h"
#include "runcontrol/keyword.h"

namespace vado {

// Capacities of the simple crop's tables, in numbers: (DVS, value) pairs, and
// (relative depth, relative density) pairs for the root density.
inline constexpr int MACRPSTB = 72;
inline constexpr int MARDCTB = 22;

// The simple crop parameter file as read. Each table keeps the number of its
// values in use: whole pairs only.
struct CROPSPAR {
  int IDEV = 0;         // 1 fixed length of the crop cycle, 2 temperature sums
  int LCC = 0;          // length of the crop cycle, d (IDEV 1)
  double TSUMEA = 0;    // temperature sum emergence - anthesis, C d (IDEV 2)
  double TSUMAM = 0;    // temperature sum anthesis - maturity, C d (IDEV 2)
  double TBASE = 0;     // base temperature of the sums, C (IDEV 2)
  double KDIF = 0, KDIR = 0;
  int SWGC = 0;         // GCTB holds 1 leaf area index, 2 soil cover fraction
  Arr<double, MACRPSTB> GCTB;
  int NGCTB = 0;
  int SWCF = 0;         // CFTB holds 1 crop factor, 2 crop height (cm)
  Arr<double, MACRPSTB> CFTB;
  int NCFTB = 0;
  Arr<double, MACRPSTB> RDTB;  // rooting depth, cm
  int NRDTB = 0;
  Arr<double, MACRPSTB> KYTB;  // DVS at which a growth stage begins, yield response factor
  int NKYTB = 0;
  double HLIM1 = 0, HLIM2U = 0, HLIM2L = 0, HLIM3H = 0, HLIM3L = 0, HLIM4 = 0;
  double RSC = 0;
  double ADCRH = 0, ADCRL = 0;
  double ECMAX = 0, ECSLOP = 0;
  double COFAB = 0;
  Arr<double, MARDCTB> RDCTB;  // densities scaled to integrate to 1 over depth 0..1
  int NRDCTB = 0;
};

// Shared by the readers of the three kinds of crop file.

// Opens CRPFIL + ".CRP" in the data folder PATH on the first free unit from
// 10 and returns the unit; a missing file is logged with its full name and
// stops the model.
int openCropFile(const std::string& CRPFIL, const std::string& PATH, int LOGF);

// A table of (argument, value) pairs: up to `nmax` numbers in [lower, upper]
// after `label`. Returns the count of numbers in whole pairs (an unpaired
// last number is not used); a table without a pair is refused.
int readCropTable(int unit, const std::string& filnam, int LOGF, const char* label, float lower,
                  float upper, double* values, int nmax);

// Scales the root densities of the first NRDCTB numbers of RDCTB so that the
// table integrates to 1 over the relative depths 0..1; a table without
// roots is refused. `filnam` is the short name of the crop file.
void normaliseRootDensity(int LOGF, const std::string& filnam, Arr<double, MARDCTB>& RDCTB,
                          int NRDCTB);

// The keys that every kind of crop file gives in this order, from HLIM1 to the
// root density table RDCTB: the stress heads of water uptake, the canopy
// resistance, the salinity stress and the interception coefficient.
template <class CropParameters>
void readUptakeParameters(int unit, const std::string& filnam, int LOGF, CropParameters& p) {
  auto real = [&](const char* label, float lower, float upper) {
    return RSDOUR(unit, filnam, LOGF, label, lower, upper);
  };
  p.HLIM1 = real("HLIM1", -100.0f, 100.0f);
  p.HLIM2U = real("HLIM2U", -1000.0f, 100.0f);
  p.HLIM2L = real("HLIM2L", -1000.0f, 100.0f);
  p.HLIM3H = real("HLIM3H", -10000.0f, 100.0f);
  p.HLIM3L = real("HLIM3L", -10000.0f, 100.0f);
  p.HLIM4 = real("HLIM4", -16000.0f, 100.0f);
  p.RSC = real("RSC", 0.0f, 1000.0f);
  p.ADCRH = real("ADCRH", 0.0f, 5.0f);
  p.ADCRL = real("ADCRL", 0.0f, 5.0f);
  p.ECMAX = real("ECMAX", 0.0f, 20.0f);
  p.ECSLOP = real("ECSLOP", 0.0f, 40.0f);
  p.COFAB = real("COFAB", 0.0f, 1.0f);
  p.NRDCTB = readCropTable(unit, filnam, LOGF, "RDCTB", 0.0f, 100.0f, p.RDCTB.data(), MARDCTB);
}

// Reads the simple crop file CRPFIL + ".CRP" in the data folder PATH into `p`.
// Stops the model when the file is missing, a key is missing or out of range,
// a table holds no pair or more than it can, the root density table holds no
// roots, or a temperature sum that the development divides by is 0.
void RDCRPS(const std::string& CRPFIL, const std::string& PATH, int LOGF, CROPSPAR& p);

}  // namespace vado
