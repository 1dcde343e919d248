#include "soil/hysteresis.h"

#include "runcontrol/stop.h"
#include "soil/nodefun.h"

namespace vado {

void UPDATE(const PROFIL& profil, const HYDPAR& hyd, NODES& nodes, SoilState& soil) {
  const int numnod = profil.NUMNOD;
  Arr<int, MACP> dir;  // the proposed branch of every node
  for (int i = 1; i <= numnod; ++i) {
    double h = nodes.H[i];
    dir[i] = soil.HYSDIR[i];
    if (h > -1000.0 && h < -10.0 && (soil.HM1[i] - h) / soil.HYSDIR[i] > profil.TAU) {
      dir[i] = -soil.HYSDIR[i];
    }
  }
  // A switch against all three neighbours is noise; the pass uses the values
  // it has already changed.
  for (int j = 2; j <= numnod - 2; ++j) {
    if (dir[j] != dir[j - 1] && dir[j] != dir[j + 1] && dir[j] != dir[j + 2]) dir[j] = -dir[j];
  }
  for (int i = 1; i <= numnod; ++i) {
    if (dir[i] == soil.HYSDIR[i]) continue;
    int L = nodes.LAYER[i];
    double h = nodes.H[i];
    double n = hyd.COFGEN(6, L), m = hyd.COFGEN(7, L);
    double sew = closedSaturation(h, hyd.COFGEN(8, L), n, m);
    double sed = closedSaturation(h, hyd.COFGEN(4, L), n, m);
    double seold = soil.HYSDIR[i] == 1 ? sew : sed;
    double thnow = nodes.THETAR[i] + (nodes.THETAS[i] - nodes.THETAR[i]) * seold;
    soil.HYSDIR[i] = -soil.HYSDIR[i];
    if (soil.HYSDIR[i] == 1) {
      // Wetting: the scanning curve ends at the main wetting curve's theta_s.
      nodes.ALFAMG[i] = hyd.COFGEN(8, L);
      nodes.THETAS[i] = hyd.COFGEN(2, L);
      if (sew < 0.995) nodes.THETAR[i] = (thnow - sew * nodes.THETAS[i]) / (1.0 - sew);
    } else {
      // Drying: the scanning curve ends at theta_r.
      nodes.ALFAMG[i] = hyd.COFGEN(4, L);
      nodes.THETAR[i] = hyd.COFGEN(1, L);
      nodes.THETAS[i] = nodes.THETAR[i] + (thnow - nodes.THETAR[i]) / sed;
    }
    soil.CAPNOD[i] = DMCNODE(i, h, nodes, hyd, profil, soil.FMSLOP);
  }
}

void checkHysteresisLayers(int SWHYST, int NUMLAY, const HYDPAR& hyd) {
  if (SWHYST == 0) return;
  for (int L = 1; L <= NUMLAY; ++L) {
    if (hyd.SWPHYS[L] == 0) STOP("Hysteresis option not allowed");
  }
}

}  // namespace vado
