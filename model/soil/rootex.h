#pragma once

#include "crop/cropsoil.h"
#include "crop/metday.h"
#include "runcontrol/farray.h"
#include "runcontrol/profil.h"
#include "soil/nodes.h"

namespace vado {

// Root water uptake of one time step, from the heads, water contents and
// concentrations at its start: the potential transpiration PTRA spread over
// the root zone (RDNEG, RDCLIM, RDCTB of the crop), reduced in each node for
// water stress and, with solute transport on (SWSOLU 1), for salinity stress.
// Reads Z, H, THETA, CML, LAYER of the nodes, NUMNOD, DZ and BOTCOM of the
// profile, PTRA and ATMDEM of the weather, the stress heads and salinity
// parameters of the crop, and THSAT, the saturated water content of each
// layer. Sets QROT of every node (cm/d, positive out of the soil) and hands
// back their sum, the actual transpiration rate TRARAT.
void ROOTEX(NODES& nodes, const PROFIL& profil, const CROPSOIL& crop, const METDAY& met,
            const Arr<double, MAHO>& THSAT, int SWSOLU, double& TRARAT);

}  // namespace vado
