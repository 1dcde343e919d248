#include "drainage/bocodre.h"

#include <cmath>
#include <string>

#include "runcontrol/console.h"
#include "runcontrol/fortfmt.h"
#include "runcontrol/stop.h"

namespace vado {

void listLine(std::initializer_list<double> values) {
  std::string line = " ";
  for (double v : values) putG(line, v, 25, 17);
  CONSOLE(line);
}

void BOCODRE(const DRESET& dre, double GWL, double POND, double PONDMX, double T, double DT,
             double WLS, DRAFLX& dra) {
  // Without a surface water system there is no water level: every channel
  // counts as dry and drains against its bottom.
  const bool noSystem = dra.SWSRF == 1;
  dra.QDRD = 0.0;
  for (int i = 1; i <= dra.NRSRF; ++i) {
    const bool open = dre.SWDTYP[i] == 0;
    const double wlev = i <= dre.NRPRI ? dra.WLP : WLS;
    if (!noSystem && wlev >= PONDMX && GWL >= PONDMX) {
      // A flooded field exchanges nothing with its channels.
      dra.QDRA[i] = 0.0;
      continue;
    }
    const double zbot = dre.ZBOTDR[i];
    const bool dry = noSystem || wlev <= zbot + 0.001;
    if (dry && GWL <= zbot + 0.001) {
      dra.QDRA[i] = 0.0;
      if (open) dra.WETPER[i] = 0.0;
      continue;
    }
    if (dry) {
      dra.HDRAIN[i] = zbot;
      if (open) dra.WETPER[i] = dre.WIDTHR[i];
    } else {
      dra.HDRAIN[i] = wlev;
      if (open) {
        const double depth = wlev - zbot;
        dra.WETPER[i] = dre.WIDTHR[i] + 2.0 * std::sqrt(depth * depth + std::pow(depth / dre.TALUDR[i], 2));
      }
    }
    double dh = GWL - dra.HDRAIN[i];
    if (GWL > -0.1) dh += POND;
    // Infiltration does not grow once the groundwater is below GWLINF.
    if (dh < 0.0 && GWL < dre.GWLINF[i]) dh = dre.GWLINF[i] - dra.HDRAIN[i];
    if ((noSystem && dh <= 0.0) || (open && !(dra.WETPER[i] > 0.0))) {
      // Without a surface water system the levels never infiltrate; a dry
      // channel without bottom width touches no soil.
      dra.QDRA[i] = 0.0;
    } else {
      const double r = dh > 0.0 ? dre.RDRAIN[i] : dre.RINFI[i];
      const double re = dh > 0.0 ? dre.RENTRY[i] : dre.REXIT[i];
      dra.QDRA[i] = open ? dh / (r + re * dre.L[i] / dra.WETPER[i]) : dh / r;
    }
    if (dra.SWSRF >= 2 && i > dre.NRPRI) dra.QDRD += dra.QDRA[i];
  }

  if (!noSystem && dra.SWSEC == 2) {
    const int day = static_cast<int>(std::trunc(T + 1.0));
    int p = 1;
    while (p <= dre.NMPER && dre.IMPEND[p] < day) ++p;
    if (p > dre.NMPER) STOP("BOCODRE: err. sw-management   periods");
    // The channels may not draw more than the storage and the supply give.
    const double wscap = dre.WSCAP[p];
    if (dra.WST + (dra.QDRD + wscap) * DT < 0.0) {
      const double qdrd = -(wscap * DT + dra.WST) / DT;
      const double f = qdrd / dra.QDRD;
      for (int i = dre.NRPRI + 1; i <= dra.NRSRF; ++i) dra.QDRA[i] *= f;
      dra.QDRD = qdrd;
      if (!(f >= 0.0 && f <= 1.0)) {
        listLine({f, dra.QDRD, dra.WST, wscap, DT});
        STOP("BOCODRE: error algorithm swbal");
      }
    }
  }
}

}  // namespace vado
