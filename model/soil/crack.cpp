#include "soil/crack.h"

#include <algorithm>
#include <cmath>

#include "runcontrol/fortfmt.h"
#include "runcontrol/refuse.h"
#include "soil/nodefun.h"

namespace vado {

namespace {

// A node within this much of saturation has no cracks.
constexpr double NEARSAT = 0.01;

// Void ratio of the shrinkage characteristic at the moisture ratio `ratio`:
// residual shrinkage up to MOISR1; above it the matrix no longer swells.
double voidRatio(const PROFIL& profil, const SoilState& soil, double ratio) {
  if (ratio < profil.MOISR1) {
    return profil.SHRINA * std::exp(-soil.SHRINB * ratio) + soil.SHRINC * ratio;
  }
  return profil.MOISR1 + profil.MOISRD;
}

// Shrinkage of a node at water content theta in a layer saturated at thsat:
// the crack volume fraction V - zs and the vertical part zs of the shrinkage.
// A void ratio above that of saturation (possible below MOISR1 when SHRINA
// exceeds it) would give a negative volume: the node has no cracks then.
struct Shrinkage {
  double crack;
  double vertical;
};

Shrinkage shrinkage(const PROFIL& profil, const SoilState& soil, double theta, double thsat) {
  const double e = voidRatio(profil, soil, theta / (1.0 - thsat));
  const double v = thsat - (1.0 - thsat) * e;
  const double zs = 1.0 - std::pow(1.0 - v, 1.0 / profil.GEOMF);
  return {std::max(0.0, v - zs), zs};
}

}  // namespace

void checkShrinkage(const PROFIL& profil, const HYDPAR& hyd, const std::string& filnam, int LOGF) {
  const double e = profil.MOISR1 + profil.MOISRD;
  for (int L = 1; L <= profil.NUMLAY; ++L) {
    const double saturated = hyd.THSAT[L] / (1.0 - hyd.THSAT[L]);
    if (e > saturated) {
      refuseInput(LOGF, filnam, "the variables MOISR1 + MOISRD =" + fmtD(e, 10, 4) +
                                    " exceed the void ratio at saturation THSAT / (1 - THSAT) =" +
                                    fmtD(saturated, 10, 4) + " of layer " + std::to_string(L));
    }
  }
}

void CRACK(const PROFIL& profil, const HYDPAR& hyd, const NODES& nodes, double DT, SoilState& soil) {
  const int numnod = profil.NUMNOD;
  const Arr<double, MACP>& DZ = profil.DZ;

  // Crack share of the surface, at the evaluation depth.
  const int n = soil.NODZNC;
  const double thsatn = hyd.THSAT[nodes.LAYER[n]];
  if (nodes.THETA[n] > thsatn - NEARSAT) {
    soil.CRAREA = 0.0;
    soil.PONDCR = 0.0;
  } else {
    const Shrinkage s = shrinkage(profil, soil, nodes.THETA[n], thsatn);
    soil.CRAREA = std::min(1.0, s.crack / (1.0 - s.vertical));
    soil.PONDCR = nodes.POND;
  }

  for (int i = 1; i <= numnod; ++i) soil.QCRIN[i] = 0.0;
  soil.QCRACK = 0.0;
  soil.WLCRACK = 0.0;

  // Crack bottom: the deepest node at or below its critical water content.
  int k = numnod;
  while (k > 1 && nodes.THETA[k] > profil.THETCR[nodes.LAYER[k]] - 0.0001) --k;
  const bool cracked = !(k == 1 && nodes.THETA[1] > hyd.THSAT[1] - NEARSAT);
  if (cracked) {
    const double zb = nodes.Z[k] - 0.5 * DZ[k];
    // Rate of lateral infiltration per unit of the head difference.
    auto rate = [&](int i) {
      return HCONODE(i, nodes.THETA[i], nodes, hyd, profil.SWMOBI, soil.FMOB) * 24.0 * DZ[i] /
             (profil.DIAMPOL * profil.DIAMPOL);
    };
    double vsum = 0.0;
    for (; k >= 1; --k) {
      const double thsat = hyd.THSAT[nodes.LAYER[k]];
      if (nodes.THETA[k] > thsat - NEARSAT) continue;
      const double c = shrinkage(profil, soil, nodes.THETA[k], thsat).crack * DZ[k];
      vsum += c;
      if (vsum < soil.VCRACK) {
        // The crack water fills this node's cracks.
        soil.QCRIN[k] = -(nodes.H[k] - (nodes.Z[k] - zb)) * rate(k);
        soil.QCRACK += soil.QCRIN[k];
      } else {
        // The water level lies in this node, the filled share f of its
        // thickness above its bottom (half a node distance below the centre
        // only where the node below is as thick). Cracks of no volume hold no
        // water: the level stands at their bottom.
        const double f = c > 0.0 ? (soil.VCRACK - (vsum - c)) / c : 0.0;
        soil.WLCRACK = nodes.Z[k] - 0.5 * DZ[k] + f * DZ[k];
        soil.QCRIN[k] = -(nodes.H[k] - zb) * rate(k) * f;
        soil.QCRACK += soil.QCRIN[k];
        break;
      }
    }
  }

  soil.QDRAR = profil.RAPCOEF * soil.VCRACK;

  // The rates hold for the whole step, which can only grow shorter. They are
  // scaled so that no more water leaves the cracks in DT than they hold now
  // with the ponding water that enters them: the crack storage would
  // otherwise be cut off at 0, and the water it lacks created.
  const double available = soil.VCRACK + soil.PONDCR;
  const double leaving = (soil.QCRACK + soil.QDRAR) * DT;
  if (leaving > available) {
    const double scale = available / leaving;
    soil.QCRACK = 0.0;
    for (int i = 1; i <= numnod; ++i) {
      soil.QCRIN[i] *= scale;
      soil.QCRACK += soil.QCRIN[i];
    }
    soil.QDRAR *= scale;
  }
}

}  // namespace vado
