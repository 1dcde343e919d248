#pragma once
#include <string>

#include "runcontrol/farray.h"
#include "soil/hydpar.h"

namespace vado {

// Reads the soil hydraulic functions file SOLFIL.SOL of layer L from the data
// folder PATH into the layer's entries of `hyd`, with the derived tables, and
// scales the layer when SWSCAL is 1 and ISCLAY is L (factor FSCALE(IRUN)).
// Hysteresis (SWHYST > 0) and preferential flow (SWMOBI 1) need the closed
// form. Returns only on success; every failure stops the model.
void RDSOL(const std::string& SOLFIL, const std::string& PATH, int L, int SWSCAL, int ISCLAY,
           const Arr<double, MAXRUN>& FSCALE, int IRUN, int LOGF, int SWHYST, int SWMOBI,
           HYDPAR& hyd);

}  // namespace vado
