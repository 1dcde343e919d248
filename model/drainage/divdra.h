#pragma once

#include "runcontrol/farray.h"
#include "runcontrol/profil.h"
#include "soil/draflx.h"

namespace vado {

// Spreads the flux QDRA of every drainage level over the saturated
// compartments below the groundwater level GWL, in proportion to their
// horizontal transmissivity, within a region whose depth grows with the
// level's spacing L (cm) and with the anisotropy of the saturated zone:
// fills QDRAIN(1..NRLEVS, 1..NUMNOD) of `dra`. KSAT is the saturated
// conductivity of each soil layer (cm/d), LAYER the layer of each compartment.
// Without a saturated compartment below GWL nothing drains.
void DIVDRA(const PROFIL& profil, const Arr<double, MAHO>& KSAT, const Arr<int, MACP>& LAYER,
            double GWL, const Arr<double, MAXLEV>& L, DRAFLX& dra);

}  // namespace vado
