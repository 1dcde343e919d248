#pragma once

namespace vado {

// The circle constant of the astronomy and the evapotranspiration routines,
// and the factor that turns degrees into radians.
inline constexpr double PI = 3.1415926;
inline constexpr double TWOPI = 6.2831852;
inline constexpr double RADPERDEG = PI / 180.0;

// Astronomy of day DAYNO (1..366) at latitude LAT (degrees, north positive):
// the astronomical day length DAYLEN (h), the photoperiodic day length
// PHOTODAYLEN (h, sun higher than 4 degrees below the horizon), and the sine
// and cosine products of latitude and solar declination. Latitudes are kept
// within -60..60 by the key file, so both arcsines stay defined.
void ASTRO(int DAYNO, double LAT, double& DAYLEN, double& PHOTODAYLEN, double& SINPROD,
           double& COSPROD);

}  // namespace vado
