#include "soil/bocotop.h"

namespace vado {

// Until the top boundary is built, the surface neither takes nor gives water.
void BOCOTOP(const PROFIL&, const HYDPAR&, const METDAY&, const NODES&, CLOCK& clock,
             SoilState& soil) {
  clock.QTOP = 0.0;
  soil.FLTOPHEAD = 0;
  soil.FLEVLIM = 0;
}

}  // namespace vado
