#include "soil/watcon.h"

#include <algorithm>

namespace vado {

void WATCON(const PROFIL& profil, const NODES& nodes, double RAIFLX, double NIRD, double DT,
            SoilState& soil) {
  if (profil.SWCRACK == 1) {
    soil.VCRACKM1 = soil.VCRACK;
    soil.VCRACK = std::max(0.0, soil.VCRACK + soil.PONDCR +
                                    ((RAIFLX + NIRD) * soil.CRAREA - soil.QCRACK - soil.QDRAR) * DT);
  }
  soil.VOLM1 = soil.bal.VOLACT;
  double vol = 0.0;
  for (int i = 1; i <= profil.NUMNOD; ++i) {
    vol += (nodes.THETA[i] + (1.0 - soil.FMOB[i]) * profil.THETIM[nodes.LAYER[i]]) * profil.DZ[i];
  }
  soil.bal.VOLACT = vol;
}

}  // namespace vado
