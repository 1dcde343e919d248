#pragma once

#include "runcontrol/runset.h"

namespace vado {

// Reads the key file VADO.KEY of the current folder into RUNSET and OUTSET
// (all but the units of the whole-simulation files).
void RDKEY(int logf, RUNSET& runset, OUTSET& outset);

}  // namespace vado
