#pragma once

#include <string>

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
// they hold with the ponding water.
void CRACK(const PROFIL& profil, const HYDPAR& hyd, const NODES& nodes, double DT, SoilState& soil);

// Refuses, naming the profile file FILNAM, a shrinkage characteristic whose
// void ratio above MOISR1, MOISR1 + MOISRD, exceeds the void ratio of a
// layer at saturation, THSAT / (1 - THSAT): its crack volume would be
// negative. Called once the hydraulic functions of all layers are read.
void checkShrinkage(const PROFIL& profil, const HYDPAR& hyd, const std::string& filnam, int LOGF);

}  // namespace vado
