#pragma once
#include <string>

#include "runcontrol/state.h"
#include "soil/soilstate.h"

namespace vado {

// The lateral drainage and surface water routines the soil module calls.
// Fluxes are positive out of the soil; they go into the drainage record
// `soil.dra`.

// Reads the basic drainage file DRFIL.DRB of the run: NRLEVS and the settings.
void RDDRB(const std::string& DRFIL, VadoState& s, SoilState& soil);

// Reads the extended drainage file DRFIL.DRE of the run: NRSRF, RSRO, WLS,
// the surface water settings and its initial state.
void RDDRE(const std::string& DRFIL, VadoState& s, SoilState& soil);

// The flux QDRA of each level in the step, by basic or by extended drainage.
void BOCODRB(VadoState& s, SoilState& soil);
void BOCODRE(VadoState& s, SoilState& soil);

// Each level's flux spread over the nodes of the saturated zone, into QDRAIN.
void DIVDRA(VadoState& s, SoilState& soil);

// The surface water balance of the step with the level of the secondary
// system given (WBALLEV) or simulated (WLEVBAL).
void WBALLEV(VadoState& s, SoilState& soil);
void WLEVBAL(VadoState& s, SoilState& soil);

}  // namespace vado
