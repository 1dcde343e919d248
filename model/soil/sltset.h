#pragma once

#include "runcontrol/farray.h"

namespace vado {

// Settings of the solute file (.SLT) that the soil module keeps.
struct SLTSET {
  Arr<double, MACP> CMLI;  // initial concentration of each node, mg/cm3
  double KF = 0;           // Freundlich coefficient, cm3/mg
  double FREXP = 0;        // Freundlich exponent
  double CREF = 0;         // reference concentration of the isotherm, mg/cm3
  double KMOBIL = 0;       // transfer coefficient between mobile and immobile water, 1/d
};

}  // namespace vado
