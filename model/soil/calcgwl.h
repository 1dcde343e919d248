#pragma once

#include "runcontrol/profil.h"
#include "soil/nodes.h"
#include "soil/soilstate.h"

namespace vado {

// The groundwater level GWL in the head profile (999 when the bottom node is
// unsaturated; the level of the table at time T with bottom option 1), the
// lowest unsaturated node NODGWL above the saturated zone at the bottom, and
// the lowest perched saturated zone (FLPERCH, NODPERCH). Stops the model when
// bottom option 3 or 4 finds no groundwater level in the column.
void CALCGWL(const PROFIL& profil, double T, NODES& nodes, SoilState& soil);

}  // namespace vado
