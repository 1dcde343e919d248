#pragma once

#include "runcontrol/profil.h"
#include "soil/hydpar.h"
#include "soil/nodes.h"
#include "soil/soilstate.h"

namespace vado {

// Shrinkage cracks of a time step of length DT, from the water contents at
// the start of the step and the crack storage VCRACK: the crack share of the
// surface CRAREA, the ponding water PONDCR that moves into the cracks, the
// level WLCRACK of the crack water, the lateral infiltration QCRIN of each
// node with its sum QCRACK, and the rapid drainage QDRAR of crack water to
// the surface water. What leaves the cracks in the step never exceeds what
// they hold with the ponding water. A geometry factor or polygon diameter of
// 0 stops the model (logged on LOGF).
void CRACK(const PROFIL& profil, const HYDPAR& hyd, const NODES& nodes, double DT, int LOGF,
           SoilState& soil);

}  // namespace vado
