#pragma once
// Meteorological calculations of the daily weather editor: reference
// evapotranspiration by five methods, global radiation from sunshine or
// cloud cover, and the astronomical and psychrometric quantities they need.
//
// Every routine works in single precision: its result is rounded to a float
// before it is returned, and the routines chain these rounded results. J is
// the day number within the year (1 January = 1); latitudes are in radians,
// north positive; altitudes in m; temperatures in C; vapour pressures in
// kPa; wind speed in m/s at 2 m. Global radiation handed to the
// evapotranspiration routines is in kJ/m2 per day (the unit of the weather
// file), extraterrestrial and net radiation in MJ/m2 per day;
// evapotranspiration in mm per day.
//
// The routines test nothing: a wind speed of 0, a latitude where the sun
// does not rise or set, or TMax below TMin leave the floating-point error to
// the caller (an infinite or undefined result, and the error flags raised).
namespace vadogui::MeteoLib {

// Atmospheric properties.
float LatentHeat(float T);                             // MJ/kg
float SatVapourPressure(float T);                      // kPa
float MeanSatVapourPressure(float Tmin, float Tmax);   // kPa
float SlopeVapourPressure(float T);                    // kPa/C
float PsychroConstant(float P, float lambda);          // kPa/C
float AirPressure(float P0, float T0, float z0, float z);  // kPa
float AirDensity(float P, float T);                    // kg/m3
float VapourPressureDeficit(float es, float ea);       // kPa, never negative
float RelativeHumidity(float Tmin, float Tmax, float ea);  // fraction

// Astronomy and radiation.
float RelEarthSunDistance(int J);
float SolarDeclination(int J);                         // rad
float SunsetHourAngle(float latitude, float declination);  // rad
float DayLength(float sunsetHourAngle);                // hours
float ExtraterrestrialRadiation(int J, float latitude);    // MJ/m2 d
float SolarConstantOfDay(int J);                       // W/m2
float DailySineElevation(int J, float latitude, float dayLength);  // s
float NetShortwave(float Rs);
float ClearSkyRadiation(float z, float Ra);
float CloudinessFactor(float Rs, float Rso);
float NetEmissivity(float T);
float NetLongwave(float f, float emissivity, float Tmin, float Tmax);  // MJ/m2 d
// Rs in kJ/m2 d; result in MJ/m2 d.
float NetRadiation(int J, float Tmin, float Tmax, float Rs, float latitude, float z);

// Surface and combination terms.
float SurfaceResistance(float cropHeight);             // s/m
float AerodynamicResistance(float u2);                 // s/m
float ModifiedPsychroConstant(float gamma, float rs, float ra);
float RadiationTerm(float Rn, float G, float gammaStar, float delta);
float AerodynamicTerm(float delta, float gammaStar, float rho, float cp, float ra, float vpd);

// Day temperature and reference evapotranspiration (Rs in kJ/m2 d).
float DayTemperature(int J, float Tmin, float Tmax, float latitude);
float ETrefPenmanMonteith(int J, float Tmin, float Tmax, float ea, float Rs, float u2, float latitude, float z);
// ea is accepted and not used.
float ETrefPriestleyTaylor(int J, float Tmin, float Tmax, float ea, float Rs, float latitude, float z);
float ETrefMakkink(int J, float Tmin, float Tmax, float Rs, float latitude);
float ETrefHargreaves(int J, float Tmin, float Tmax, float latitude);
float ETrefTurc(int J, float Rs, float Tmin, float Tmax, float ea, float latitude);

// Global radiation (kJ/m2 d) from the relative sunshine n/N, the sunshine
// hours n or the cloud cover C in octas, with Angstrom coefficients that
// are linear in the latitude.
float RadiationFromFraction(int J, float fraction, float latitude);
float RadiationFromSunshine(int J, float hours, float latitude);
float RadiationFromOctas(int J, float octas, float latitude);

}  // namespace vadogui::MeteoLib
