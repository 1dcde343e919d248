#include "soil/calcgwl.h"

#include "runcontrol/stop.h"
#include "runcontrol/tables.h"

namespace vado {

void CALCGWL(const PROFIL& profil, double T, NODES& nodes, SoilState& soil) {
  const int n = profil.NUMNOD;
  const auto h = nodes.H.upTo(n);
  nodes.GWL = 999.0;
  soil.NODGWL = n + 1;
  soil.FLPERCH = 0;

  // The saturated zone at the bottom: nodes wet .. n (none when wet = n + 1).
  int wet = n + 1;
  while (wet > 1 && h[wet - 1] >= 0.0) --wet;

  // The level where the head, linear between the node centres, is zero.
  if (wet <= n) {
    const int i = wet - 1;
    if (i >= 1) {
      nodes.GWL = nodes.Z[i + 1] +
                  (profil.DZ[i] + profil.DZ[i + 1]) / 2.0 * h[i + 1] / (h[i + 1] - h[i]);
      soil.NODGWL = i;
    } else {
      nodes.GWL = nodes.POND < 1.0e-8 ? nodes.Z[1] + h[1] : nodes.POND;
      soil.NODGWL = 1;
    }
  }

  // The lowest saturated zone that lies on unsaturated soil, and its top;
  // it lies above the saturated zone at the bottom. Its lowest node j has a
  // positive head over a negative one.
  for (int j = wet - 2; j >= 1; --j) {
    if (h[j] > 0.0 && h[j + 1] < 0.0) {
      soil.FLPERCH = 1;
      soil.NODPERCH = 0;
      for (int m = j; m >= 2; --m) {
        if (h[m] > 0.0 && h[m - 1] < 0.0) {
          soil.NODPERCH = m - 1;
          break;
        }
      }
      break;
    }
  }

  const int swbotb = soil.bbc.SWBOTB;
  if (swbotb == 1 && nodes.GWL > 998.0) nodes.GWL = AFGEN(soil.bbc.GWLTAB.data(), soil.bbc.NGWLTAB, T);
  if (nodes.GWL > 998.0 && (swbotb == 3 || swbotb == 4)) STOP("Groundwater table below lower boundary");
}

}  // namespace vado
