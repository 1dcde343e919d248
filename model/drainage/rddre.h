#pragma once
#include <string>

#include "drainage/draset.h"
#include "runcontrol/farray.h"
#include "soil/draflx.h"

namespace vado {

// Reads the extended drainage file PATH + DRFIL + ".DRE" of the run: the
// drainage levels and the surface water system into `dre` and `dra` (NRSRF,
// SWSRF, SWSEC, the primary level table and level WLP), the runoff resistance
// RSRO, the initial secondary level WLS with its storage WST, which is also
// the run's initial storage WSTINI. Levels of the file are altitudes; they are
// kept relative to the soil surface. Dated tables and period ends count from
// the base date (BDAYNR, BYEAR), a month before FMAY in the following year; T
// is the time at the start of the run, NUMNOD and DZ the compartments (for the
// steering depth of an automatic weir). An inconsistent file stops the model.
void RDDRE(const std::string& DRFIL, const std::string& PATH, int BDAYNR, int BYEAR, int FMAY,
           double T, int NUMNOD, const Arr<double, MACP>& DZ, int LOGF, DRESET& dre, DRAFLX& dra,
           double& WLS, double& RSRO, double& WSTINI);

}  // namespace vado
