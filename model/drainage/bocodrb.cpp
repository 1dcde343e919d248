#include "drainage/bocodrb.h"

#include <algorithm>
#include <cmath>

#include "runcontrol/stop.h"
#include "runcontrol/tables.h"

namespace vado {

namespace {

// These values of pi are part of the results.
constexpr double PI = 3.14159;
constexpr double TWOPI = 6.28318;
constexpr double PISQ = PI * PI;

// One drain by the formula of Hooghoudt or Ernst for the drain's position.
double drainFormula(const DRBSET& d, double GWL, double POND) {
  double dh = GWL - d.ZBOTDR[1];
  if (std::fabs(GWL) < 1.0e-7) dh += POND;
  if (d.ZBOTDR[1] - drainBase(d) < 0.0) STOP("Error - Bocodrb: DBOT negative");
  if (dh < 1.0e-10) return 0.0;
  return dh / drainResistance(d, GWL, dh);
}

}  // namespace

double drainBase(const DRBSET& d) {
  // The flow region below the drain is at most a quarter of the spacing thick.
  return std::max(d.ZBOTDR[1] - d.L[1] / 4.0, d.BASEGW);
}

double drainResistance(const DRBSET& d, double GWL, double DH) {
  const double zbotdr = d.ZBOTDR[1];
  const double L = d.L[1];
  const double zimp = drainBase(d);
  const double dbot = zbotdr - zimp;
  switch (d.IPOS) {
    case 1:
      return L * L / (4.0 * d.KHTOP * std::fabs(DH)) + d.ENTRES;
    case 2:
    case 3: {
      // Hooghoudt's equivalent depth.
      const double x = TWOPI * dbot / L;
      double deq = 0.0;
      if (x > 0.5) {
        double f = 0.0;
        for (int m = 1; m <= 5; m += 2) {
          const double e = std::exp(-2.0 * m * x);
          f += 4.0 * e / (m * (1.0 - e));
        }
        deq = (PI * L / 8.0) / (std::log(L / d.WETPER) + f);
      } else if (x < 1.0e-6) {
        deq = dbot;
      } else {
        deq = (PI * L / 8.0) / (std::log(L / d.WETPER) + PISQ / (4.0 * x) + std::log(x / TWOPI));
      }
      deq = std::min(deq, dbot);
      // Below a drain at the interface the coarse bottom layer conducts.
      const double kb = d.IPOS == 2 ? d.KHTOP : d.KHBOT;
      return L * L / (8.0 * kb * deq + 4.0 * d.KHTOP * std::fabs(DH)) + d.ENTRES;
    }
    case 4: {
      // Ernst, drain in the coarse bottom layer.
      if (zbotdr > d.ZINTF) STOP("Error - check ZINTF and ZBOTDR");
      const double rv = std::max(GWL - d.ZINTF, 0.0) / d.KVTOP + (std::min(d.ZINTF, GWL) - zbotdr) / d.KVBOT;
      const double rh = L * L / (8.0 * d.KHBOT * dbot);
      const double rr = L / (PI * std::sqrt(d.KHBOT * d.KVBOT)) * std::log(dbot / d.WETPER);
      return rv + rh + rr + d.ENTRES;
    }
    case 5: {
      // Ernst, drain in the fine top layer.
      if (zbotdr < d.ZINTF) STOP("Error - check ZINTF and ZBOTDR");
      const double rv = (GWL - zbotdr) / d.KVTOP;
      // The flow below the drain stays within the flow region: in the top
      // layer down to the interface or the region's base, in the bottom
      // layer only where the region reaches below the interface.
      const double d1 = std::min(zbotdr - d.ZINTF, dbot);
      const double rh = L * L / (8.0 * d.KHTOP * d1 + 8.0 * d.KHBOT * std::max(d.ZINTF - zimp, 0.0));
      const double rr = L / (PI * std::sqrt(d.KHTOP * d.KVTOP)) * std::log(d.GEOFAC * d1 / d.WETPER);
      return rv + rh + rr + d.ENTRES;
    }
    default:
      return 0.0;
  }
}

void BOCODRB(const DRBSET& drb, double GWL, double POND, double T, int NRLEVS,
             Arr<double, MAXLEV>& QDRA) {
  switch (drb.DRAMET) {
    case 1:
      QDRA[1] = AFGEN(drb.QDRTAB.data(), drb.NQDRTAB, std::fabs(GWL));
      break;
    case 2:
      QDRA[1] = drainFormula(drb, GWL, POND);
      break;
    case 3:
      for (int il = 1; il <= NRLEVS; ++il) {
        bool dry = false;
        double dh = GWL - drb.ZBOTDR[il];
        if (drb.SWDTYP[il] == 2) {
          const double wl = AFGEN(drb.CHLTAB[il].data(), drb.NCHLTAB[il], T + 1.0);
          dry = wl - drb.ZBOTDR[il] < 0.001;
          if (!dry) dh = GWL - wl;
        }
        if (std::fabs(GWL) < 1.0e-7) dh += POND;
        if (dh >= 0.0) {
          QDRA[il] = drb.SWALLO[il] == 2 ? 0.0 : dh / drb.DRARES[il];
        } else {
          QDRA[il] = dry || drb.SWALLO[il] == 3 ? 0.0 : dh / drb.INFRES[il];
        }
      }
      break;
    default:
      break;
  }
}

}  // namespace vado
