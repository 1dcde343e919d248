#pragma once

#include "output/outfiles.h"
#include "runcontrol/clock.h"
#include "runcontrol/profil.h"
#include "runcontrol/runset.h"
#include "soil/baltot.h"
#include "soil/nodes.h"

namespace vado {

// The writers of the per-run result files, called by the soil module. Each
// per-run writer opens its file PATH + OUTFIL of the run + extension on its
// first call of the run (the flag of OUTFILES is 0), writes the header, and
// appends its record on every call. Rows begin with the date and the rounded
// clock time T.

// Cumulative water balance .WBA, and the console balance lines or progress
// line that SWSCRE chooses. The change of storage counts the water in the
// profile, the ponding water and VCRACK, the water in the cracks.
void OUTWBA(OUTFILES& files, const RUNSET& runset, const OUTSET& outset, const CLOCK& clock,
            const NODES& nodes, const BALTOT& bal, double VCRACK);

// Water balance increments .INC: the interval totals since the last output day.
void OUTINC(OUTFILES& files, const RUNSET& runset, const OUTSET& outset, const CLOCK& clock,
            const BALTOT& bal);

// Profiles .VAP: one row per compartment and an empty line. Without heat flow
// the temperatures become -99.9, without solutes the concentrations 0; both
// are stored in NODES. The first block after the file is opened is marked as
// comment.
void OUTVAP(OUTFILES& files, const RUNSET& runset, const OUTSET& outset, const CLOCK& clock,
            const PROFIL& profil, NODES& nodes);

// Soil temperatures .TEP of the compartments 1, 6, 11, ...
void OUTTEP(OUTFILES& files, const RUNSET& runset, const OUTSET& outset, const CLOCK& clock,
            const PROFIL& profil, const NODES& nodes);

// Solute balance .SBA; SOLBAL is the balance error that the soil module computes.
void OUTSBA(OUTFILES& files, const RUNSET& runset, const OUTSET& outset, const CLOCK& clock,
            const BALTOT& bal, double SOLBAL);

// End-of-run report .BAL, written whole at the close of a run and always
// replacing an older report. NRLEVS is the number of drainage levels; the
// final water storage counts VCRACK, the water in the cracks.
void OUTBAL(const RUNSET& runset, const CLOCK& clock, const PROFIL& profil, const NODES& nodes,
            const BALTOT& bal, int NRLEVS, double VCRACK);

}  // namespace vado
