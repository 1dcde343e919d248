/*
 * Turns a day number and a latitude into day lengths and the sine products from which the sun's
 * height at any hour follows.
 */
#include "crop/astro.h"

#include <cmath>

#include "runcontrol/precision.h"

namespace vado {

void ASTRO(int DAYNO, double LAT, double& DAYLEN, double& PHOTODAYLEN, double& SINPROD,
           double& COSPROD) {
  const double DECLIN =
      -std::asin(std::sin(sp(23.45) * RADPERDEG) * std::cos(TWOPI * (DAYNO + 10) / 365.0));
  SINPROD = std::sin(DECLIN) * std::sin(LAT * RADPERDEG);
  COSPROD = std::cos(DECLIN) * std::cos(LAT * RADPERDEG);
  // At latitude 0 SINPROD is 0 and DAYLEN 12.
  DAYLEN = 12.0 * (1.0 + 2.0 * std::asin(SINPROD / COSPROD) / PI);
  PHOTODAYLEN = 12.0 * (1.0 + 2.0 * std::asin((std::sin(4.0 * RADPERDEG) + SINPROD) / COSPROD) / PI);
}

}  // namespace vado
