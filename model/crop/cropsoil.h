#pragma once

#include "runcontrol/farray.h"

namespace vado {

// The crop state and soil-water parameters that a crop model hands to the
// weather, the soil and irrigation, and the actual transpiration handed back.
struct CROPSOIL {
  double RD = 0;       // rooting depth, cm
  double RDNEG = 0;    // -RD
  double RDCLIM = 0;   // maximum rooting depth of the crop, cm
  double LAI = 0;
  double CF = 0;       // crop factor (SWCF 1) or crop height in cm (SWCF 2)
  int SWCF = 0;
  double DVS = 0;
  double TRAREL = 0;
  double KDIF = 0, KDIR = 0;
  double COFAB = 0;
  double RSC = 0;      // s/m
  Arr<double, 22> RDCTB;  // relative depth, relative root density pairs
  int NRDCTB = 0;         // number of RDCTB values read
  double HLIM1 = 0, HLIM2U = 0, HLIM2L = 0, HLIM3H = 0, HLIM3L = 0, HLIM4 = 0;
  double ADCRH = 0, ADCRL = 0;
  double ECMAX = 0, ECSLOP = 0;
  double TRA = 0;      // actual transpiration of the day
  int IDEV = 0, SWGC = 0;
  double SCF = 0;      // soil cover fraction
};

// Hands the soil-water parameters that every kind of crop file gives (canopy
// extinction, interception, canopy resistance, root density, the stress heads
// of water and salinity uptake) from a crop's parameters to the soil.
template <class CropParameters>
void handSoilParameters(const CropParameters& p, CROPSOIL& cs) {
  cs.KDIF = p.KDIF;
  cs.KDIR = p.KDIR;
  cs.COFAB = p.COFAB;
  cs.RSC = p.RSC;
  cs.RDCTB = p.RDCTB;
  cs.NRDCTB = p.NRDCTB;
  cs.HLIM1 = p.HLIM1;
  cs.HLIM2U = p.HLIM2U;
  cs.HLIM2L = p.HLIM2L;
  cs.HLIM3H = p.HLIM3H;
  cs.HLIM3L = p.HLIM3L;
  cs.HLIM4 = p.HLIM4;
  cs.ADCRH = p.ADCRH;
  cs.ADCRL = p.ADCRL;
  cs.ECMAX = p.ECMAX;
  cs.ECSLOP = p.ECSLOP;
}

}  // namespace vado
