#pragma once

#include "runcontrol/profil.h"
#include "soil/nodes.h"
#include "soil/soilstate.h"

namespace vado {

// Water stored in the profile (VOLACT, mobile plus immobile water; the value
// before goes to VOLM1) and, with cracks, in the cracks (VCRACK, VCRACKM1),
// after a step of DT with rain flux RAIFLX and net irrigation NIRD (cm/d).
void WATCON(const PROFIL& profil, const NODES& nodes, double RAIFLX, double NIRD, double DT,
            SoilState& soil);

}  // namespace vado
