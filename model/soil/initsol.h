#pragma once

#include "runcontrol/profil.h"
#include "soil/hydpar.h"
#include "soil/nodes.h"
#include "soil/soilstate.h"

namespace vado {

// The soil column and its initial state at the start of a run: the grid, the
// layer and hydraulic parameters of every node with its hysteresis branch,
// bulk density and solid fractions, initial heads (given, or hydrostatic with
// an initial groundwater level), mobile fractions, conductivities and
// capacities, initial solute amounts (SWSOLU 1), crack constants, empty
// cracks and surface pool, and the initial water storage. T and DT are the
// clock's; LOGF the log unit.
// Needs the hydraulic functions of every layer, the bottom boundary and (with
// solute) the solute settings in `soil`.
void INITSOL(const PROFIL& profil, const HYDPAR& hyd, int SWSOLU, double T, double DT, int LOGF,
             NODES& nodes, SoilState& soil);

}  // namespace vado
