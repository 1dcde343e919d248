#pragma once

#include "crop/cropsoil.h"
#include "crop/irrday.h"
#include "crop/metday.h"
#include "runcontrol/clock.h"
#include "runcontrol/cropcal.h"
#include "runcontrol/profil.h"
#include "runcontrol/runset.h"
#include "soil/hydpar.h"
#include "soil/nodes.h"

namespace vado {

// The simulation state owned by the main program and handed by reference to
// every module. Everything starts as zero or blank.
struct VadoState {
  RUNSET runset;
  OUTSET outset;
  PROFIL profil;
  CLOCK clock;
  CROPCAL cropcal;
  NODES nodes;
  HYDPAR hydpar;  // the soil hydraulic functions of each layer (filled by the soil module)
  METDAY metday;
  CROPSOIL cropsoil;
  IRRDAY irrday;
  double WLS = 0;   // surface water level, cm (extended drainage)
  double RSRO = 0;  // resistance of surface runoff, d (extended drainage)
  int SWSHF = 0;    // heat-flow switch of the heat file
};

}  // namespace vado
