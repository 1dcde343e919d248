#pragma once

#include "runcontrol/state.h"

namespace vado {

// Bare soil, called on every day without a crop: no roots, no leaves, no
// crop factor for the weather and the soil, and no crop started. The rooting
// depth, soil cover, development stage, transpiration ratio and crop
// parameters keep their last values.
void NOCROP(VadoState& s);

}  // namespace vado
