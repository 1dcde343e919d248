#include "soil/fluxes.h"

#include <algorithm>

namespace vado {

void FLUXES(const PROFIL& profil, const METDAY& met, NODES& nodes, CLOCK& clock, SoilState& soil) {
  const int n = profil.NUMNOD;
  const double dt = clock.DT;
  BALTOT& bal = soil.bal;
  const int swbotb = soil.bbc.SWBOTB;
  if (swbotb == 1 || swbotb == 5 || swbotb == 7 || swbotb == 8) {
    soil.QBOT = (bal.VOLACT - soil.VOLM1) / dt + clock.QTOP + soil.TRARAT + soil.QDRTOT - soil.QCRACK;
  }
  nodes.Q[n + 1] = soil.QBOT;
  bal.INQ[n + 1] += soil.QBOT * dt;
  for (int i = n; i >= 1; --i) {
    double drain = 0.0;
    for (int l = 1; l <= MAXLEV; ++l) drain += soil.dra.QDRAIN(l, i);
    nodes.Q[i] = nodes.Q[i + 1] -
                 (nodes.THETA[i] - nodes.THETM1[i] + soil.DTHIM[i]) * profil.DZ[i] / dt -
                 nodes.QROT[i] - drain + soil.QCRIN[i];
    bal.INQ[i] += nodes.Q[i] * dt;
  }
  clock.QTOP = nodes.Q[1];
  // What the solved surface flux leaves for evaporation after the water
  // supplied at the surface.
  if (soil.FLEVLIM != 0) {
    soil.EVAP = std::max(0.0, (nodes.POND - soil.PONDCR) / dt + nodes.Q[1] - bal.QCORR +
                                  (1.0 - soil.CRAREA) * (met.RAIFLX + met.NIRD));
  }
}

}  // namespace vado
