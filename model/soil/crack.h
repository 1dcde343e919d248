#pragma once

#include "runcontrol/profil.h"
#include "soil/hydpar.h"
#include "soil/nodes.h"
#include "soil/soilstate.h"

namespace vado {

// Shrinkage cracks of a time step: from the water contents the crack share of
// the surface CRAREA, the ponding water PONDCR that moves into the cracks,
// the lateral infiltration QCRIN of each node with its sum QCRACK, and the
// rapid drainage QDRAR of crack water to the surface water.
void CRACK(const PROFIL& profil, const HYDPAR& hyd, const NODES& nodes, SoilState& soil);

}  // namespace vado
