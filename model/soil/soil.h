#pragma once

#include "runcontrol/state.h"
#include "soil/bocobot.h"
#include "soil/bocotop.h"
#include "soil/soilstate.h"

namespace vado {

// The boundary routines of a time step. The model uses BOCOTOP and BOCOBOT;
// a test may set the boundary conditions itself.
struct SoilBoundaries {
  TopBoundary top = BOCOTOP;
  BottomBoundary bottom = BOCOBOT;
};

// The soil module, called by the main program in the full pass of a run:
// TASK 1 initialises the run (any value but 2, 3 and 4 counts as 1), 2 takes
// one time step of all soil processes, 3 ends a day and writes the output
// that is due, 4 ends the run: the .BAL report, the final heads HFINAL.DAT
// and the closing of the run's files. `soil` is what the module keeps between
// its calls, for the whole simulation.
void SOIL(int TASK, VadoState& s, SoilState& soil, const SoilBoundaries& bc = {});

}  // namespace vado
