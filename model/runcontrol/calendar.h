#pragma once

#include "runcontrol/farray.h"
#include "runcontrol/state.h"

namespace vado {

// The crop calendars, kept by the clock. RDCAL reads the .CAL file of every
// run once per simulation (only run 1's for scaling runs, which then all get
// run 1's calendar, its input files and numbered output names); it needs the
// base date of run 1 in CLOCK. NCROP receives the number of crops per run.
void RDCAL(VadoState& s, Arr<int, MAXRUN>& NCROP);

// Start of a pass: bare soil, unless the first crop emerges on the first day.
void CALSTART(VadoState& s);

// A new day of the calendar (the date has moved on): ends a crop that its
// model reported ended, lets the next one emerge, starts scheduling and
// counts the crop's days.
void CALDAY(VadoState& s, const Arr<int, MAXRUN>& NCROP);

}  // namespace vado
