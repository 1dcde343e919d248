#pragma once
#include <string>

#include "runcontrol/state.h"
#include "soil/sltset.h"
#include "soil/soilstate.h"

namespace vado {

// Reads the solute file PROJECT.SLT of the data folder PATH (NUMNOD initial
// concentrations, NUMLAY layer factors) into `slt`.
void RDSLT(const std::string& PROJECT, const std::string& PATH, int LOGF, int NUMNOD, int NUMLAY,
           SLTSET& slt);

// One explicit step of solute transport with the water fluxes of the step;
// updates the concentrations, the solute amounts and DTSOLU of the clock.
void SOLUTE(VadoState& s, SoilState& soil);

// Adds the solute fluxes of the step across the boundaries to the totals.
void SLTBAL(VadoState& s, SoilState& soil);

}  // namespace vado
