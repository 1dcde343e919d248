#pragma once

#include "runcontrol/profil.h"
#include "soil/hydpar.h"
#include "soil/nodes.h"
#include "soil/soilstate.h"

namespace vado {

// The bottom boundary of a time step that starts at time T, by the option
// SWBOTB of the bottom boundary file: the bottom flux QBOT, or (options 1 and
// 5) the head of the bottom node, with option 5 also its water content,
// capacity and conductivities, and GWLGIV of option 1. It limits the bottom
// flux and the drainage of the saturated zone by the saturated conductivity
// and, with drainage (SWDRA > 0), recomputes QDRA and QDRTOT from QDRAIN.
void BOCOBOT(const PROFIL& profil, const HYDPAR& hyd, int SWDRA, double T, NODES& nodes,
             SoilState& soil);

// A routine with the form of BOCOBOT.
using BottomBoundary = void (*)(const PROFIL&, const HYDPAR&, int, double, NODES&, SoilState&);

}  // namespace vado
