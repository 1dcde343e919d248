#include "soil/reduceva.h"

#include <algorithm>
#include <cmath>

namespace vado {

double REDUCEVA(int SWREDU, double COFRED, double RSIGNI, double PEVA, double NRAI, double NIRD,
                int DAYNR, int DAYSTA, int IRUN, int FLCONT, EVASTATE& eva) {
  const double p = NRAI + NIRD;
  // A run that continues the one before keeps the sums of its last day.
  const bool reset = p > RSIGNI || (DAYNR == DAYSTA && (IRUN == 1 || FLCONT == 0));
  if (SWREDU == 1) {
    if (reset) eva.TSIG = 0.0;
    eva.TSIG += 1.0;
    // Cumulative evaporation since the rain grows as COFRED * sqrt(t).
    return std::min(PEVA, COFRED * (std::sqrt(eva.TSIG) - std::sqrt(eva.TSIG - 1.0)));
  }
  if (SWREDU == 2) {
    if (reset) {
      eva.SEPOT = 0.0;
      eva.SEACT = 0.0;
    }
    const double c2 = COFRED * COFRED;
    if (p < PEVA) {
      eva.SEPOT += PEVA - p;
      const double before = eva.SEACT;
      eva.SEACT = c2 <= eva.SEPOT ? COFRED * std::sqrt(eva.SEPOT) : eva.SEPOT;
      return eva.SEACT - before + p;
    }
    eva.SEACT = std::max(0.0, eva.SEACT - (p - PEVA));
    eva.SEPOT = c2 <= eva.SEACT ? std::pow(eva.SEACT / COFRED, 2) : eva.SEACT;
    return PEVA;
  }
  return PEVA;
}

}  // namespace vado
