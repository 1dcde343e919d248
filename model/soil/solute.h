#pragma once
#include <string>

#include "runcontrol/state.h"
#include "soil/sltset.h"
#include "soil/soilstate.h"

namespace vado {

// Reads the solute file PROJECT.SLT of the data folder PATH into `slt`: at
// least NUMNOD initial concentrations and, with decomposition, NUMLAY layer
// factors. Values that a switch leaves unread get their neutral settings; with
// the reservoir CDRAIN starts from CDRAINI. A missing file, a key the keyword
// reader refuses, or values that the transport would divide by (CREF or FREXP
// of 0 with sorption, HAQUIF of 0 or a reservoir of neither porosity nor
// sorption) stop the model after writing the details to LOGF.
void RDSLT(const std::string& PROJECT, const std::string& PATH, int LOGF, int NUMNOD, int NUMLAY,
           SLTSET& slt);

// One explicit step of solute transport with the water fluxes of the step
// just solved: the surface pool, the crack water, every node's mobile and
// immobile amounts and concentrations (CML), the saturated-zone reservoir,
// the storages SAMPRO, SAMCRA, SAMAQ, the sinks DECTOT, ROTTOT, SQDRA, and
// DTSOLU of the clock, the largest step for which the scheme stays stable.
void SOLUTE(VadoState& s, SoilState& soil);

// Adds the step's solute fluxes across the boundaries of the profile to the
// totals SQPREC, SQIRR, SQBOT, SQRAP, SQSUR; the bottom and the saturated
// zone carry the concentrations that the step's transport used.
void SLTBAL(VadoState& s, SoilState& soil);

}  // namespace vado
