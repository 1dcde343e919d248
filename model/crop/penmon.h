#pragma once

namespace vado {

// Potential evaporation of one day by Penman-Monteith, in mm/d: ETSOIL of a
// wet bare soil, ETDRY of a dry canopy (transpiration) and ETWET of a wet
// canopy. RAD is the global radiation in J/m2/d, TAV the mean temperature
// (C), Hum the actual vapour pressure (kPa), Wind the mean wind speed (m/s),
// RSC the canopy resistance (s/m); A and B are the Angstrom coefficients.
// The crop height is the reference 12 cm unless a crop (CROPSTAT 2) is
// described by its height (SWCF 2), which CF then holds in cm.
void PENMON(int DAYNR, double LAT, double ALT, double A, double B, double ALBEDOSOIL,
            double ALBEDOCROP, double RAD, double TAV, double Hum, double Wind, double RSC,
            double& ETSOIL, double& ETDRY, double& ETWET, int SWCF, double CF, int CROPSTAT);

}  // namespace vado
