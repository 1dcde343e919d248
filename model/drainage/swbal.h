#pragma once

#include "drainage/draset.h"
#include "runcontrol/profil.h"
#include "soil/baltot.h"
#include "soil/draflx.h"
#include "soil/nodes.h"

namespace vado {

// The water balance of the secondary surface water system over the step
// T .. T + DT (d). Inflow is the drainage QDRD of `dra`, the rapid drainage
// rate QRAPID (cm/d) and the runoff RUNOFF of the step (cm); the cumulative
// drainage CQDRD, supply CQSUPP and outflow CQOUT of `bal` grow by the step's
// amounts.

// With the level given by the table WLSTAB: WLS becomes the table's level at
// the end of the step, and whatever the storage change does not explain flows
// out or is supplied.
void WBALLEV(const DRESET& dre, double T, double DT, double RUNOFF, double QRAPID, double& WLS,
             DRAFLX& dra, BALTOT& bal);

// With the level simulated under the management period of the day: a fixed
// weir, or an automatic weir whose target follows the state of the soil
// (groundwater level GWL, the unsaturated pore volume and the head at the
// steering depth) in phases; supply up to the capacity when the level dips
// too far below the target, outflow over the weir.
void WLEVBAL(const DRESET& dre, const PROFIL& profil, const NODES& nodes, double T, double DT,
             double RUNOFF, double QRAPID, double& WLS, DRAFLX& dra, BALTOT& bal);

}  // namespace vado
