#include "soil/bocobot.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "runcontrol/tables.h"
#include "soil/nodefun.h"

namespace vado {

namespace {

// The downward flow of the saturated zone (nodes NODGWL .. n) is limited to
// 80 % of the saturated conductivity of each node: where the net flux through
// the top of a node exceeds it, the bottom flux and the drainage of that node
// and of those below it are scaled down together.
void limitSaturatedZone(const HYDPAR& hyd, int SWDRA, int n, int numlay, const NODES& nodes,
                        SoilState& soil) {
  DRAFLX& dra = soil.dra;
  std::fill_n(soil.SUMDRA.upTo(n).data(), n, 0.0);
  soil.QDRTOT = 0.0;
  if (SWDRA > 0) {
    for (int i = soil.NODGWL; i <= n; ++i) {
      for (int L = 1; L <= dra.NRLEVS; ++L) soil.SUMDRA[i] += dra.QDRAIN(L, i);
      soil.QDRTOT += soil.SUMDRA[i];
    }
  }
  double qn = soil.QBOT - soil.QDRTOT;
  // Without drainage the net flux is the bottom flux through every node of
  // the zone: no node limits it while it stays within the least saturated
  // conductivity of the layers.
  if (SWDRA == 0) {
    assert(numlay >= 1);
    const double* ksat = hyd.KSAT.upTo(numlay).data();
    if (!(qn < -*std::min_element(ksat, ksat + numlay))) return;
  }
  for (int i = soil.NODGWL; i <= n; ++i) {
    const double ks = hyd.KSAT[nodes.LAYER[i]];
    if (qn < -ks) {
      const double f = 0.8 * ks / -qn;
      for (int j = i; j <= n; ++j) {
        for (int L = 1; L <= dra.NRLEVS; ++L) dra.QDRAIN(L, j) *= f;
        soil.SUMDRA[j] *= f;
      }
      soil.QBOT *= f;
      qn = soil.QBOT;
      for (int j = i + 1; j <= n; ++j) qn -= soil.SUMDRA[j];
    } else {
      qn += soil.SUMDRA[i];
    }
  }
}

}  // namespace

void BOCOBOT(const PROFIL& profil, const HYDPAR& hyd, int SWDRA, double T, NODES& nodes,
             SoilState& soil) {
  const int n = profil.NUMNOD;
  const BBCSET& bbc = soil.bbc;
  switch (bbc.SWBOTB) {
    case 1: {
      // The bottom node keeps its departure from hydrostatic equilibrium with
      // the level found in the column, within half its depth.
      double c = 0.0;
      if (soil.NODGWL <= n) {
        const double half = std::fabs(nodes.Z[n]) / 2.0;
        c = LIMIT(-half, half, nodes.GWL - nodes.H[n] - nodes.Z[n]);
      }
      soil.GWLGIV = AFGEN(bbc.GWLTAB.data(), bbc.NGWLTAB, T);
      nodes.H[n] = soil.GWLGIV - nodes.Z[n] - c;
      break;
    }
    case 2:
      soil.QBOT = AFGEN(bbc.QBOTAB.data(), bbc.NQBOTAB, T);
      break;
    case 3: {
      const double hg = bbc.HDRAIN + bbc.SHAPE * (nodes.GWL - bbc.HDRAIN);
      const double ha = bbc.AQAVE + bbc.AQAMP * std::cos(bbc.AQOMEGA * (T - bbc.AQTMAX));
      soil.QBOT = (ha - hg) / bbc.RIMLAY;
      break;
    }
    case 4:
      soil.QBOT = bbc.COFQHA * std::exp(bbc.COFQHB * std::fabs(nodes.GWL));
      break;
    case 5: {
      const double h = AFGEN(bbc.HBOTAB.data(), bbc.NHBOTAB, T);
      nodes.H[n] = h;
      if (profil.SWMOBI == 1) {
        const int L = nodes.LAYER[n];
        soil.FMOB[n] = mobileFraction(h, L, profil, soil.FMSLOP);
        nodes.THETAR[n] = hyd.COFGEN(1, L) * soil.FMOB[n];
        nodes.THETAS[n] = hyd.COFGEN(2, L) * soil.FMOB[n];
      }
      nodes.THETA[n] = THENODE(n, h, nodes, hyd);
      soil.CAPNOD[n] = DMCNODE(n, h, nodes, hyd, profil, soil.FMSLOP);
      soil.KNODE[n] = HCONODE(n, nodes.THETA[n], nodes, hyd, profil.SWMOBI, soil.FMOB);
      // KMEAN(1) of a one-node column belongs to the top boundary.
      if (n >= 2) soil.KMEAN[n] = (soil.KNODE[n - 1] + soil.KNODE[n]) / 2.0;
      break;
    }
    case 7:
      // Unit gradient: the conductivity of the bottom node at the end of the last step.
      soil.QBOT = -soil.KMEAN[n + 1];
      break;
    default:  // 6 zero flux, 8 free outflow until the bottom saturates
      soil.QBOT = 0.0;
      break;
  }

  if (bbc.SWBOTB <= 6 && nodes.GWL < 998.0 && soil.NODGWL < n) {
    limitSaturatedZone(hyd, SWDRA, n, profil.NUMLAY, nodes, soil);
  }

  if (SWDRA > 0) {
    DRAFLX& dra = soil.dra;
    soil.QDRTOT = 0.0;
    for (int L = 1; L <= dra.NRLEVS; ++L) {
      dra.QDRA[L] = 0.0;
      for (int i = 1; i <= n; ++i) dra.QDRA[L] += dra.QDRAIN(L, i);
      soil.QDRTOT += dra.QDRA[L];
    }
  }
}

}  // namespace vado
