#pragma once

#include "drainage/draset.h"
#include "runcontrol/clock.h"
#include "runcontrol/farray.h"
#include "runcontrol/runset.h"
#include "soil/baltot.h"
#include "soil/draflx.h"
#include "soil/nodes.h"

namespace vado {

// What the drainage flux and surface water writers keep between their calls
// in a run: the cumulative values at the previous output day, from which the
// increments are taken, and the unit of the management file .MAN (opened and
// closed with .SWB when the surface water level is simulated).
struct DRFSWB {
  Arr<double, MAXLEV> CQD;  // .DRF: drainage of each level
  double CQDRD = 0, CRUNO = 0, CQDRAR = 0;
  double INFLOW = 0;  // .SWB: drainage into the surface water plus runoff plus rapid drainage
  double CQSUPP = 0, CQOUT = 0;
  int UNMAN = 0, FLMAN = 0;
};

// Drainage fluxes .DRF of a run with extended drainage: on every output day
// the increments since the previous output day and the cumulative values of
// the drainage of each level, the drainage into the surface water, runoff and
// rapid drainage. The first call of the run (FLDRF 0) opens the file on UNDRF
// and writes its heading.
void OUTDRF(int& UNDRF, int& FLDRF, DRFSWB& mem, const RUNSET& runset, const OUTSET& outset,
            const CLOCK& clock, const DRAFLX& dra, const DRESET& dre, const BALTOT& bal);

// Surface water balance .SWB and, with a simulated level, management .MAN. The
// first call of the run (FLSWB 0, at the run's initialisation) opens the files
// and writes the headings and the initial state; every later call (an output
// day) writes a row, reports a cumulative balance error above 0.05 cm on the
// console and stores the day's management period in IMPER.
void OUTSWB(int& UNSWB, int& FLSWB, DRFSWB& mem, const RUNSET& runset, const OUTSET& outset,
            const CLOCK& clock, const NODES& nodes, double WLS, DRAFLX& dra, const DRESET& dre,
            const BALTOT& bal);

}  // namespace vado
