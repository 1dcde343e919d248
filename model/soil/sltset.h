#pragma once

#include "runcontrol/farray.h"

namespace vado {

// The solute settings of the .SLT file and the solute state that transport
// keeps between its steps (besides CML of NODES and the per-node amounts of
// SoilState). Concentrations in mg/cm3, amounts in mg/cm2.
struct SLTSET {
  // Settings. Without sorption KF = 0, FREXP = 1, CREF = 1; without
  // decomposition DECPOT = GAMPAR = BEXP = 0, RTHETA = 0.5, FDEPTH = 0;
  // without the reservoir HAQUIF = 100, POROS = 1, KFSAT = DECSAT = 0.
  double CPRE = 0;         // concentration in rain
  Arr<double, MACP> CMLI;  // initial concentration of each node
  double DDIF = 0;         // molecular diffusion coefficient in free water, cm2/d
  double LDIS = 0;         // dispersion length, cm
  double TSCF = 0;         // relative uptake of solute by roots
  double KF = 0;           // Freundlich coefficient, cm3/mg
  double FREXP = 0;        // Freundlich exponent
  double CREF = 0;         // reference concentration of the isotherm
  double DECPOT = 0;       // potential decomposition rate, 1/d
  double GAMPAR = 0;       // temperature factor of decomposition, 1/C
  double RTHETA = 0;       // water content below which decomposition is reduced
  double BEXP = 0;         // exponent of the reduction by dryness
  Arr<double, MAHO> FDEPTH;  // reduction of decomposition of each layer
  double KMOBIL = 0;       // transfer coefficient between mobile and immobile water, 1/d
  int SWBR = 0;            // 1: the saturated zone is a mixed reservoir
  double HAQUIF = 0;       // thickness of the reservoir, cm
  double POROS = 0;        // porosity of the reservoir
  double KFSAT = 0;        // linear sorption coefficient in the reservoir, cm3/mg
  double DECSAT = 0;       // decomposition rate in the reservoir, 1/d

  // State. CDRAIN is fixed without the reservoir and starts from CDRAINI of
  // the file with it; CCRACK and EXCRACK survive from one run to the next.
  double CDRAIN = 0;       // concentration of the saturated-zone water
  double CDRAINW = 0;      // CDRAIN at the start of the step, which its fluxes carried
  double CTOP = 0;         // concentration of the surface water that entered soil and cracks
  double CCRACK = 0;       // concentration of the water in the cracks
  double EXCRACK = 0;      // solute given to the crack water but not yet mixed into it, mg/cm2
};

}  // namespace vado
