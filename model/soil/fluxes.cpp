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
  const auto q = nodes.Q.upTo(n + 1), inq = bal.INQ.upTo(n + 1);
  const auto theta = nodes.THETA.upTo(n), thetm1 = nodes.THETM1.upTo(n), dthim = soil.DTHIM.upTo(n);
  const auto qrot = nodes.QROT.upTo(n), qcrin = soil.QCRIN.upTo(n);
  const auto dz = profil.DZ.upTo(n);
  q[n + 1] = soil.QBOT;
  inq[n + 1] += soil.QBOT * dt;
  // What each node's storage change and sinks take from the flux through its
  // bottom is summed apart, so that the flux carried up the column waits for
  // one subtraction per node.
  double flux = soil.QBOT;
  for (int i = n; i >= 1; --i) {
    const double* levels = soil.dra.QDRAIN.column(i);
    double drain = 0.0;
    for (int l = 0; l < MAXLEV; ++l) drain += levels[l];
    flux -= (theta[i] - thetm1[i] + dthim[i]) * dz[i] / dt + qrot[i] + drain - qcrin[i];
    q[i] = flux;
    inq[i] += flux * dt;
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
