#include "soil/crack.h"

namespace vado {

// Until cracks are built the soil has none: no water bypasses the matrix.
void CRACK(const PROFIL& profil, const HYDPAR&, const NODES&, SoilState& soil) {
  soil.CRAREA = 0.0;
  soil.PONDCR = 0.0;
  soil.QCRACK = 0.0;
  soil.QDRAR = 0.0;
  for (int i = 1; i <= profil.NUMNOD; ++i) soil.QCRIN[i] = 0.0;
}

}  // namespace vado
