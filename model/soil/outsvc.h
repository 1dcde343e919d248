#pragma once

#include "runcontrol/state.h"
#include "soil/soilstate.h"

namespace vado {

// Writers the soil module calls besides those of the per-run balance and
// profile files: each opens its file on its first call (its flag in `soil`
// is 0) and appends a record on every call.

}  // namespace vado
