#pragma once

#include "drainage/draset.h"

namespace vado {

// Drainage flux QDRA(1..NRLEVS) of the step (cm/d, positive out of the soil)
// by the basic drainage method of `drb`, for the groundwater level GWL and
// the ponding depth POND (cm) at time T (d since the run's base date).
// Stops when the drain formula's geometry is impossible.
void BOCODRB(const DRBSET& drb, double GWL, double POND, double T, int NRLEVS,
             Arr<double, MAXLEV>& QDRA);

// The drain formula of method 2 (drain level 1). drainBase: the effective
// level ZIMP of the impervious base (cm), the flow region below the drain
// being at most a quarter of the spacing thick. drainResistance: the total
// resistance R (d) for the groundwater level GWL and the head DH > 0 (cm)
// that drives the flow, by the drain's position IPOS; it stops when the drain
// lies on the wrong side of the interface (positions 4 and 5).
double drainBase(const DRBSET& drb);
double drainResistance(const DRBSET& drb, double GWL, double DH);

}  // namespace vado
