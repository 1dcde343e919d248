#pragma once

#include "runcontrol/profil.h"
#include "soil/hydpar.h"
#include "soil/nodes.h"
#include "soil/soilstate.h"

namespace vado {

// Hysteresis after a time step: nodes whose head changed by more than TAU
// against their branch (between -1000 and -10 cm) move to the other branch on
// a scanning curve through their present head and water content; an isolated
// switch is suppressed. Needs closed-form functions in every layer.
void UPDATE(const PROFIL& profil, const HYDPAR& hyd, NODES& nodes, SoilState& soil);

// With hysteresis (SWHYST not 0) the first tabulated layer of 1..NUMLAY stops
// the model with "Hysteresis option not allowed" (the soil module's check
// once all layers are read).
void checkHysteresisLayers(int SWHYST, int NUMLAY, const HYDPAR& hyd);

}  // namespace vado
