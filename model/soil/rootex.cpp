#include "soil/rootex.h"

#include <algorithm>
#include <cmath>

#include "runcontrol/tables.h"

namespace vado {

namespace {

// The head below which uptake is reduced, between HLIM3H at high and HLIM3L
// at low atmospheric demand. A demand at ADCRH gives HLIM3H, also when ADCRH
// equals ADCRL.
double thirdStressHead(const CROPSOIL& c, double ATMDEM) {
  if (ATMDEM < c.ADCRL) return c.HLIM3L;
  if (ATMDEM >= c.ADCRH) return c.HLIM3H;
  return c.HLIM3H + (c.HLIM3L - c.HLIM3H) * (c.ADCRH - ATMDEM) / (c.ADCRH - c.ADCRL);
}

// The water stress factor of head h: none too wet above HLIM1, rising to full
// uptake at h2, full down to h3, falling to none at HLIM4. At HLIM4 there is
// no uptake, also when h3 equals HLIM4.
double waterStress(const CROPSOIL& c, double h, double h2, double h3) {
  if (h > c.HLIM1) return 0;
  if (h > h2) return (c.HLIM1 - h) / (c.HLIM1 - h2);
  if (h > h3) return 1;
  if (h > c.HLIM4) return (c.HLIM4 - h) / (c.HLIM4 - h3);
  return 0;
}

// The salinity stress factor of a node, from its concentration expressed as
// the electrical conductivity (dS/m) of a saturated soil.
double salinityStress(const CROPSOIL& c, double CML, double THETA, double THSAT) {
  const double ec = 1.492 * CML * THETA / THSAT;
  if (ec < c.ECMAX) return 1;
  return std::max(0.0, (100 - (ec - c.ECMAX) * c.ECSLOP) / 100);
}

}  // namespace

void ROOTEX(NODES& nodes, const PROFIL& profil, const CROPSOIL& crop, const METDAY& met,
            const Arr<double, MAHO>& THSAT, int SWSOLU, double& TRARAT) {
  const int numnod = profil.NUMNOD;
  std::fill_n(nodes.QROT.upTo(numnod).data(), numnod, 0.0);
  TRARAT = 0;
  const double RDNEG = crop.RDNEG;
  if (RDNEG > -0.001) return;

  // The root zone ends in the first node whose bottom reaches the roots.
  const double D = std::fabs(RDNEG);
  int nodroot = numnod;
  double zb = 0;
  for (int i = 1; i <= numnod; ++i) {
    zb -= profil.DZ[i];
    if (zb - 1.0e-6 <= RDNEG) {
      nodroot = i;
      break;
    }
  }

  // A shallow root zone of a crop whose roots still grow takes water
  // uniformly; otherwise the density table, averaged over the node's top,
  // centre and root-zone bottom, weighs each node.
  const bool uniform = nodroot < 8 && D < crop.RDCLIM;
  auto rho = [&](double x) { return AFGEN(crop.RDCTB.data(), crop.NRDCTB, x); };
  for (int i = 1; i <= nodroot; ++i) {
    const double z = nodes.Z[i], dz = profil.DZ[i];
    const double top = std::fabs(z + dz / 2);
    const double centre = std::fabs(z);
    const double bottom = z - dz / 2 < RDNEG ? D : std::fabs(z - dz / 2);
    double q = (bottom - top) * met.PTRA / D;
    if (!uniform) q *= (rho(top / D) + rho(centre / D) + rho(bottom / D)) / 3;
    nodes.QROT[i] = q;
  }

  const double h3 = thirdStressHead(crop, met.ATMDEM);
  for (int i = 1; i <= nodroot; ++i) {
    const double h2 = i <= profil.BOTCOM[1] ? crop.HLIM2U : crop.HLIM2L;
    const double a = waterStress(crop, nodes.H[i], h2, h3);
    const double s =
        SWSOLU == 1 ? salinityStress(crop, nodes.CML[i], nodes.THETA[i], THSAT[nodes.LAYER[i]]) : 1.0;
    nodes.QROT[i] = a * s * nodes.QROT[i];
    TRARAT += nodes.QROT[i];
  }
}

}  // namespace vado
