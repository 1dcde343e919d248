/*
 * Advances the crack storage by its net inflow over the step, then sums the profile's water node
 * by node.
 */
#include "soil/watcon.h"

#include <algorithm>

namespace vado {

void WATCON(const PROFIL& profil, const NODES& nodes, double RAIFLX, double NIRD, double DT,
            SoilState& soil) {
  if (profil.SWCRACK == 1) {
    soil.VCRACKM1 = soil.VCRACK;
    // Outflow beyond the stored water leaves 0, not a negative storage: 0.2 + 0 + (0.1 - 0.5) * 1
    // gives 0.
    soil.VCRACK = std::max(0.0, soil.VCRACK + soil.PONDCR +
                                    ((RAIFLX + NIRD) * soil.CRAREA - soil.QCRACK - soil.QDRAR) * DT);
  }
  soil.VOLM1 = soil.bal.VOLACT;
  const int n = profil.NUMNOD;
  const auto theta = nodes.THETA.upTo(n), dz = profil.DZ.upTo(n);
  double vol = 0.0;
  // Immobile water adds nothing to the storage where no layer holds any.
  const double* thetim = profil.THETIM.data();
  if (std::all_of(thetim, thetim + MAHO, [](double t) { return t == 0.0; })) {
    for (int i = 1; i <= n; ++i) vol += theta[i] * dz[i];
  } else {
    const auto fmob = soil.FMOB.upTo(n);
    const auto layer = nodes.LAYER.upTo(n);
    // With theta 0.30, FMOB 0.8 and THETIM 0.05 a node holds 0.30 + 0.2 * 0.05 = 0.31 per unit
    // depth.
    for (int i = 1; i <= n; ++i) vol += (theta[i] + (1.0 - fmob[i]) * profil.THETIM[layer[i]]) * dz[i];
  }
  soil.bal.VOLACT = vol;
}

}  // namespace vado
