#pragma once

#include "runcontrol/modules.h"
#include "runcontrol/state.h"

namespace vado {

// The runs of a simulation whose key file and soil profile file are read:
// the number of runs (NSCALE for scaling runs), then for each run the
// potential and the full pass, each a loop over the run's days and, within a
// day, over the soil's time steps, calling the modules in their fixed order.
void SIMULATE(Modules& m, VadoState& s);

// The program: removes an old SUC.CEX, opens the log, reads VADO.KEY and the
// soil profile file, simulates, and at a normal end closes the log and the
// whole-simulation files and creates SUC.CEX. Returns the exit code: 99
// after a normal end, else the code of the stop.
int VADO(Modules& m);

}  // namespace vado
