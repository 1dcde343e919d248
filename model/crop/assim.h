#pragma once

namespace vado {

// Daily gross CO2 assimilation of a crop canopy from the day's global
// radiation, by Gaussian integration over the depth of the canopy and over
// the day. The astronomy of the day (day length and the sine products of
// latitude and declination) comes from ASTRO. None of these routines keeps
// state or writes a file.

// The sun and the photosynthetically active radiation at HOUR (solar time,
// noon at 12) of day DAYNO with global radiation DAYRAD (J/m2/d): the sine of
// the solar elevation SINELEV and the direct and diffuse PAR (J/m2/s).
void RADIAT(int DAYNO, double HOUR, double DAYLEN, double SINPROD, double COSPROD, double DAYRAD,
            double& SINELEV, double& PARDIRECT, double& PARDIFFUSE);

// Instantaneous gross assimilation GROSSRATE (kg CO2/ha soil/h) of a canopy
// of leaf area index LAI whose leaves assimilate AMAX (kg CO2/ha leaf/h) at
// light saturation with initial light use efficiency EFF, under the sun at
// SINELEV and the given PAR; KDIF is the extinction coefficient for diffuse
// light. SINELEV must be above 0.
void ASSIM(double AMAX, double EFF, double LAI, double KDIF, double SINELEV, double PARDIRECT,
           double PARDIFFUSE, double& GROSSRATE);

// Daily gross assimilation DAYGROSS (kg CO2/ha/d) of the canopy on day DAYNO.
void TOTASS(int DAYNO, double DAYLEN, double AMAX, double EFF, double LAI, double KDIF,
            double DAYRAD, double SINPROD, double COSPROD, double& DAYGROSS);

}  // namespace vado
