#pragma once

#include "drainage/draset.h"

namespace vado {

// Conversions of the surface water system's storage table STTAB (22
// descending levels, then the storages at them, cm): storage at a level and
// level at a storage, by linear interpolation. Outside the table the model
// stops.
double WSTLEV(double level, const Arr<double, 2 * NSTTAB>& STTAB);
double WLEVST(double storage, const Arr<double, 2 * NSTTAB>& STTAB);

// Discharge (cm/d) at `level` by linear interpolation in the discharge table
// of period `p`, whose levels descend from 100 cm. Below the table's lowest
// level the discharge of its last row holds.
double QHTAB(double level, int p, const DRESET& dre);

}  // namespace vado
