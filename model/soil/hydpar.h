#pragma once

#include "runcontrol/farray.h"

namespace vado {

// Rows of a tabulated layer: row r stands for the water content r/100.
inline constexpr int MATAB = 99;

// The soil hydraulic functions of each layer, filled by RDSOL. A layer is
// either closed-form Mualem-van Genuchten (SWPHYS 1, COFGEN) or a table in
// steps of 0.01 of water content (SWPHYS 0). The main program holds the
// record, because irrigation and the output writers evaluate water contents
// with THENODE; only the soil module writes it.
struct HYDPAR {
  Arr<int, MAHO> SWPHYS;  // 1 closed form, 0 table
  // COFGEN(k, L): 1 theta_r, 2 theta_s, 3 Ks (cm/d, scaled), 4 alpha drying
  // (1/cm, scaled), 5 (lambda + 2) m, 6 n, 7 m = 1 - 1/n, 8 alpha wetting.
  Arr2<double, 8, MAHO> COFGEN;
  Arr2<double, MAHO, MATAB> HTAB;   // head at water content r/100, cm
  Arr2<double, MAHO, MATAB> KTAB;   // conductivity at water content r/100, cm/d
  Arr<int, MAHO> ITHMIN;            // row of the driest water content of the table
  Arr<int, MAHO> ITHMAX;            // row of the saturated water content of the table
  Arr2<double, MAHO, MATAB> HMTAB;  // head half-way between rows r and r+1, cm
  Arr2<double, MAHO, MATAB> CTAB;   // moisture capacity between rows r and r+1, 1/cm
  Arr<double, MAHO> THSAT;          // saturated water content
  Arr<double, MAHO> KSAT;           // saturated conductivity, cm/d
  Arr<double, MAHO> KSAT99;         // closed form: conductivity at relative saturation 0.99
};

}  // namespace vado
