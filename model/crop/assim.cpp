#include "crop/assim.h"

#include <algorithm>
#include <cmath>

#include "crop/astro.h"
#include "runcontrol/precision.h"

namespace vado {

namespace {

// Points of the three-point Gauss rule on 0..1 lie at 0.5 + GAUSSX * X for
// X = -1, 0, 1; the weights are 1, 1.6 and 1 over 3.6.
constexpr double GAUSSX = 0.3872983;

}  // namespace

void RADIAT(int DAYNO, double HOUR, double DAYLEN, double SINPROD, double COSPROD, double DAYRAD,
            double& SINELEV, double& PARDIRECT, double& PARDIFFUSE) {
  const double SINCOSRATIO = SINPROD / COSPROD;
  SINELEV = std::max(0.0, SINPROD + COSPROD * std::cos(TWOPI * (HOUR + 12.0) / 24.0));
  const double root = std::sqrt(1.0 - SINCOSRATIO * SINCOSRATIO);
  // Integrals of the solar elevation over the day, the second weighted for
  // the longer path of light through the atmosphere at low sun (s).
  const double ELEVINT = 3600.0 * (DAYLEN * SINPROD + 24.0 * COSPROD * root / PI);
  const double ELEVINTEFF =
      3600.0 * (DAYLEN * (SINPROD + sp(0.4) * (SINPROD * SINPROD + 0.5 * COSPROD * COSPROD)) +
                12.0 * COSPROD * (2.0 + sp(1.2) * SINPROD) * root / PI);
  const double SOLCONST = 1370.0 * (1.0 + sp(0.033) * std::cos(TWOPI * DAYNO / 365.0));
  const double TRANSMIS = DAYRAD / (SOLCONST * ELEVINT);

  // Diffuse fraction of the global radiation: clear days are mostly
  // direct, overcast days wholly diffuse.
  double DIFFRAC;
  if (TRANSMIS > 0.75) {
    DIFFRAC = 0.23;
  } else if (TRANSMIS > 0.35) {
    DIFFRAC = 1.33 - sp(1.46) * TRANSMIS;
  } else if (TRANSMIS > 0.07) {
    DIFFRAC = 1.0 - sp(2.3) * (TRANSMIS - 0.07) * (TRANSMIS - 0.07);
  } else {
    DIFFRAC = 1.0;
  }

  const double PARTOTAL = 0.5 * DAYRAD * SINELEV * (1.0 + sp(0.4) * SINELEV) / ELEVINTEFF;
  PARDIFFUSE = std::min(PARTOTAL, 0.5 * DIFFRAC * TRANSMIS * SOLCONST * SINELEV);
  PARDIRECT = PARTOTAL - PARDIFFUSE;
}

void ASSIM(double AMAX, double EFF, double LAI, double KDIF, double SINELEV, double PARDIRECT,
           double PARDIFFUSE, double& GROSSRATE) {
  // Leaves scatter 0.2 of the visible light, so 0.8 of it is absorbed.
  const double SQRTSCAT = std::sqrt(0.8);
  const double REFLHOR = (1.0 - SQRTSCAT) / (1.0 + SQRTSCAT);
  const double REFLSPH = 2.0 * REFLHOR / (1.0 + sp(1.6) * SINELEV);
  const double KBLACK = (0.5 / SINELEV) * KDIF / (sp(0.8) * SQRTSCAT);
  const double KDIRTOT = KBLACK * SQRTSCAT;
  const double ABSPERP = 0.8 * PARDIRECT / SINELEV;

  double GROSSDEPTH[3];
  for (int k = 0; k < 3; ++k) {
    const double LAIABOVE = LAI * (0.5 + GAUSSX * (k - 1));
    const double ABSDIFF = (1.0 - REFLSPH) * PARDIFFUSE * KDIF * std::exp(-KDIF * LAIABOVE);
    const double ABSDIRTOT = (1.0 - REFLSPH) * PARDIRECT * KDIRTOT * std::exp(-KDIRTOT * LAIABOVE);
    const double ABSDIRDIR = 0.8 * PARDIRECT * KBLACK * std::exp(-KBLACK * LAIABOVE);
    const double ABSSHADE = ABSDIFF + ABSDIRTOT - ABSDIRDIR;
    const double GROSSSHADE = AMAX * (1.0 - std::exp(-ABSSHADE * EFF / AMAX));
    // Sunlit leaves, averaged over the angles at which they face the sun.
    // Leaves that use no light (EFF 0) gain nothing from the sun either,
    // which is the limit of the formula as EFF goes to 0.
    double GROSSSUN = GROSSSHADE;
    if (ABSPERP > 0 && EFF * ABSPERP > 0) {
      GROSSSUN = AMAX * (1.0 - (AMAX - GROSSSHADE) * (1.0 - std::exp(-ABSPERP * EFF / AMAX)) /
                                   (EFF * ABSPERP));
    }
    const double SUNFRAC = std::exp(-KBLACK * LAIABOVE);
    GROSSDEPTH[k] = SUNFRAC * GROSSSUN + (1.0 - SUNFRAC) * GROSSSHADE;
  }
  GROSSRATE = LAI * (GROSSDEPTH[0] + sp(1.6) * GROSSDEPTH[1] + GROSSDEPTH[2]) / sp(3.6);
}

void TOTASS(int DAYNO, double DAYLEN, double AMAX, double EFF, double LAI, double KDIF,
            double DAYRAD, double SINPROD, double COSPROD, double& DAYGROSS) {
  DAYGROSS = 0;
  if (AMAX < 1e-10) return;
  for (int k = 0; k < 3; ++k) {
    // The morning half of the day mirrors the afternoon.
    const double HOUR = 12.0 + 0.5 * DAYLEN * (0.5 + GAUSSX * (k - 1));
    double SINELEV, PARDIRECT, PARDIFFUSE, GROSSRATE;
    RADIAT(DAYNO, HOUR, DAYLEN, SINPROD, COSPROD, DAYRAD, SINELEV, PARDIRECT, PARDIFFUSE);
    ASSIM(AMAX, EFF, LAI, KDIF, SINELEV, PARDIRECT, PARDIFFUSE, GROSSRATE);
    if (k == 1) GROSSRATE *= sp(1.6);
    DAYGROSS += GROSSRATE;
  }
  DAYGROSS = DAYGROSS * DAYLEN / sp(3.6);
}

}  // namespace vado
