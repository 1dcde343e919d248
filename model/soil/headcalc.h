#pragma once

#include "crop/metday.h"
#include "runcontrol/clock.h"
#include "runcontrol/profil.h"
#include "soil/bocotop.h"
#include "soil/hydpar.h"
#include "soil/nodes.h"
#include "soil/soilstate.h"

namespace vado {

// Advances the heads of all nodes over the time step DT of the clock: the
// mixed form of the flow equation, implicit in time, one tridiagonal solve
// per iteration, with the conductivities of the start of the step. Sinks are
// root uptake, drainage of all five levels and (as a source) crack
// infiltration; the top is the flux QTOP or the head HSURF that the top
// boundary chose, the bottom the head of the bottom node (SWBOTB 1, 5), free
// drainage (7), free outflow (8) or the flux QBOT. `topBoundary` decides the
// top condition again between iterations and after a division of the step.
// Sets NUMBIT, QTOPH (and QTOP under head control), the water contents,
// capacities and, on acceptance, the conductivities; may divide DT by 3,
// clearing FLLASTSTEP and FLRAINSTEP. A failed solve leaves HCERR 100 or 110
// and unusable heads.
void HEADCALC(const PROFIL& profil, const HYDPAR& hyd, const METDAY& met, NODES& nodes,
              CLOCK& clock, SoilState& soil, TopBoundary topBoundary = BOCOTOP);

}  // namespace vado
