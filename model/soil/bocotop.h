#pragma once

#include "crop/metday.h"
#include "runcontrol/clock.h"
#include "runcontrol/profil.h"
#include "soil/hydpar.h"
#include "soil/nodes.h"
#include "soil/soilstate.h"

namespace vado {

// The top boundary of a time step. From the soil evaporation EVAP, the rain
// and irrigation that reach the soil matrix, the ponding, the cracks and the
// correction flux QCORR it sets the potential surface flux QTOP of the clock,
// bounds it by what the soil can deliver and take, and decides whether the
// head solver treats the surface as a flux (FLTOPHEAD 0, QTOP) or as the head
// HSURF with the conductivity KMEAN(1) (FLTOPHEAD 1). Sets FLEVLIM and FLSAT.
// It may shorten DT, clearing FLLASTSTEP and FLRAINSTEP.
void BOCOTOP(const PROFIL& profil, const HYDPAR& hyd, const METDAY& met, const NODES& nodes,
             CLOCK& clock, SoilState& soil);

// A routine with the form of BOCOTOP; the head solver calls the one it is given.
using TopBoundary = void (*)(const PROFIL&, const HYDPAR&, const METDAY&, const NODES&, CLOCK&,
                             SoilState&);

}  // namespace vado
