#pragma once

#include "crop/metday.h"
#include "runcontrol/clock.h"
#include "runcontrol/profil.h"
#include "soil/nodes.h"
#include "soil/soilstate.h"

namespace vado {

// The water flux Q across every node boundary from the node water balances of
// the step, from the bottom upward; QBOT closes the profile balance for
// bottom options 1, 5, 7 and 8 (the other options keep their QBOT). Sets
// QTOP of the clock to Q(1), adds the step to the interval totals INQ, and
// under soil-limited evaporation (FLEVLIM) recomputes EVAP from Q(1). Needs
// VOLACT and VOLM1 of the step (WATCON).
void FLUXES(const PROFIL& profil, const METDAY& met, NODES& nodes, CLOCK& clock, SoilState& soil);

}  // namespace vado
