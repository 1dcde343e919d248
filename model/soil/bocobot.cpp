#include "soil/bocobot.h"

namespace vado {

// Until the bottom boundary is built, no water crosses the bottom of the
// profile and nothing drains.
void BOCOBOT(const PROFIL&, const HYDPAR&, int, double, NODES&, SoilState& soil) {
  soil.QBOT = 0.0;
  soil.QDRTOT = 0.0;
}

}  // namespace vado
