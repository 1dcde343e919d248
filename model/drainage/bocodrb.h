#pragma once

#include "drainage/draset.h"

namespace vado {

// Drainage flux QDRA(1..NRLEVS) of the step (cm/d, positive out of the soil)
// by the basic drainage method of `drb`, for the groundwater level GWL and
// the ponding depth POND (cm) at time T (d since the run's base date).
// Stops when the drain formula's geometry is impossible.
void BOCODRB(const DRBSET& drb, double GWL, double POND, double T, int NRLEVS,
             Arr<double, MAXLEV>& QDRA);

}  // namespace vado
