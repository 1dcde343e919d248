/*
 * Computes a day's reference evapotranspiration from its weather, and global radiation from
 * sunshine or cloud cover. The routines keep no state and feed one another: day number and
 * latitude give the declination, then the sunset hour angle, then the day length, which weights
 * the day temperature that all five ETref routines start from. Penman-Monteith and
 * Priestley-Taylor add a net radiation in MJ/m2 and divide by the latent heat, which leaves kg/m2,
 * the same as mm. RadiationFromOctas passes through RadiationFromSunshine to
 * RadiationFromFraction, whose kJ/m2 is the unit the ETref routines take for Rs.
 */
#include "cropeditors/meteolib.h"

#include <cmath>
#include <numbers>

namespace vadogui::MeteoLib {

namespace {

constexpr double Pi = std::numbers::pi;
// Reference surface: a grass of 0.12 m without soil heat flux, the specific
// heat of air in kJ/(kg C), and the standard atmosphere the air pressure
// starts from.
constexpr float CropHeight = 0.12f;
constexpr float SoilHeatFlux = 0;
constexpr float SpecificHeat = 1.013f;
constexpr float StandardPressure = 101.3f;
constexpr float StandardTemperature = 20;
constexpr float StandardAltitude = 0;

// Terms inside a routine are computed in double and rounded once here. Merging two routines into
// one expression would drop a rounding and could change the last digits.
float single(double v) { return static_cast<float>(v); }

float dayLengthOf(int J, float latitude) {
  return DayLength(SunsetHourAngle(latitude, SolarDeclination(J)));
}

}  // namespace

float LatentHeat(float T) { return single(2.501 - 0.002361 * T); }

float SatVapourPressure(float T) { return single(0.611 * std::exp(17.27 * T / (T + 237.3))); }

// The curve is convex, so the mean of the two pressures exceeds the pressure at the mean
// temperature: for 10 and 30 C it is about 2.74 kPa, against 2.34 kPa at 20 C.
float MeanSatVapourPressure(float Tmin, float Tmax) {
  return single((static_cast<double>(SatVapourPressure(Tmin)) + SatVapourPressure(Tmax)) / 2);
}

// This is the derivative of SatVapourPressure: 2504 is 0.611 * 17.27 * 237.3, so a change to that
// curve's constants must be carried over here.
float SlopeVapourPressure(float T) {
  const double t = T + 237.3;
  return single(2504 * std::exp(17.27 * T / t) / (t * t));
}

float PsychroConstant(float P, float lambda) { return single(0.00163 * P / lambda); }

// The temperature falls by 0.0065 C per metre above z0. From 101.3 kPa and 20 C at sea level, an
// altitude of 1000 m gives about 90.0 kPa.
float AirPressure(float P0, float T0, float z0, float z) {
  const double TK = T0 + 273.15;
  return single(P0 * std::pow((TK - 0.0065 * (static_cast<double>(z) - z0)) / TK, 5.26));
}

float AirDensity(float P, float T) { return single(3.486 * P / (1.01 * (T + 273.15))); }

float VapourPressureDeficit(float es, float ea) { return es > ea ? single(static_cast<double>(es) - ea) : 0.0f; }

float RelativeHumidity(float Tmin, float Tmax, float ea) {
  return single(static_cast<double>(ea) / MeanSatVapourPressure(Tmin, Tmax));
}

// A factor to multiply by, not a distance: about 1.033 around the turn of the year and 0.967 half
// a year later.
float RelEarthSunDistance(int J) { return single(1 + 0.033 * std::cos(0.0172 * J)); }

float SolarDeclination(int J) { return single(0.409 * std::sin(0.0172 * J - 1.39)); }

// At the equator the argument is 0 and the angle Pi / 2, which DayLength turns into 12.0 hours.
// Beyond the polar circles the argument can leave -1 to 1, where acos gives NaN.
float SunsetHourAngle(float latitude, float declination) {
  return single(std::acos(-std::tan(static_cast<double>(latitude)) * std::tan(static_cast<double>(declination))));
}

float DayLength(float sunsetHourAngle) { return single(7.64 * sunsetHourAngle); }

float ExtraterrestrialRadiation(int J, float latitude) {
  const double dr = RelEarthSunDistance(J);
  const double delta = SolarDeclination(J);
  const double omega = SunsetHourAngle(latitude, static_cast<float>(delta));
  const double phi = latitude;
  return single(37.6 * dr *
                (omega * std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::sin(omega)));
}

float SolarConstantOfDay(int J) { return single(1370 * (1 + 0.033 * std::cos(2 * Pi * J / 365))); }

float DailySineElevation(int J, float latitude, float dayLength) {
  const double delta = SolarDeclination(J);
  const double phi = latitude;
  const double a = std::sin(phi) * std::sin(delta);
  const double b = std::cos(phi) * std::cos(delta);
  // a / b equals tan(phi) * tan(delta), so the root is the sine of the sunset hour angle. The
  // factor 3600 turns hours into seconds, so that a product with W/m2 is in J/m2.
  return single(3600 * (dayLength * a + (24 / Pi) * b * std::sqrt(1 - (a / b) * (a / b))));
}

float NetShortwave(float Rs) { return single(0.77 * Rs); }

float ClearSkyRadiation(float z, float Ra) { return single((0.75 + 2e-5 * z) * Ra); }

// Rs and Rso must share one unit. A clear sky, Rs equal to Rso, gives 1, and the factor reaches 0
// where Rs is about 0.26 of Rso.
float CloudinessFactor(float Rs, float Rso) { return single(1.35 * Rs / Rso - 0.35); }

float NetEmissivity(float T) { return single(0.34 - 0.14 * std::sqrt(static_cast<double>(SatVapourPressure(T)))); }

float NetLongwave(float f, float emissivity, float Tmin, float Tmax) {
  // The fourth power of the mean temperature, not the mean of the powers.
  const double TK = (static_cast<double>(Tmin) + Tmax) / 2 + 273.15;
  return single(4.9e-9 * f * emissivity * TK * TK * TK * TK);
}

float NetRadiation(int J, float Tmin, float Tmax, float Rs, float latitude, float z) {
  // The clear-sky radiation below is in MJ, so Rs must be too before the two are divided and
  // before the longwave loss is subtracted.
  const float RsMJ = single(Rs / 1000.0);
  // The emissivity takes the saturation vapour pressure at the minimum
  // temperature for the actual one, whatever humidity was observed.
  const float emissivity = NetEmissivity(Tmin);
  const float Ra = ExtraterrestrialRadiation(J, latitude);
  const float Rso = ClearSkyRadiation(z, Ra);
  const float f = CloudinessFactor(RsMJ, Rso);
  return single(static_cast<double>(NetShortwave(RsMJ)) - NetLongwave(f, emissivity, Tmin, Tmax));
}

float SurfaceResistance(float cropHeight) { return single(100 / (0.5 * 24 * cropHeight)); }

float AerodynamicResistance(float u2) { return single(208.0 / u2); }

// With the 0.12 m grass rs is about 69.4 s/m, and a wind of 2 m/s makes ra 104 s/m, so gamma grows
// by a factor of about 1.67.
float ModifiedPsychroConstant(float gamma, float rs, float ra) {
  return single(gamma * (1 + static_cast<double>(rs) / ra));
}

float RadiationTerm(float Rn, float G, float gammaStar, float delta) {
  return single(delta * (static_cast<double>(Rn) - G) / (static_cast<double>(delta) + gammaStar));
}

float AerodynamicTerm(float delta, float gammaStar, float rho, float cp, float ra, float vpd) {
  // The factor 86.4 is 86400 seconds per day over 1000 kJ per MJ, which brings this term to the
  // MJ/m2 per day of RadiationTerm.
  return single(86.4 * rho * cp / ra * vpd / (static_cast<double>(delta) + gammaStar));
}

float DayTemperature(int J, float Tmin, float Tmax, float latitude) {
  // A longer day shifts the weight towards Tmax: 12 hours give w = 0.45, so 10 and 20 C yield 14.5
  // C, while 16 hours give w = 0.55 and 15.5 C.
  const double w = 0.15 + 0.025 * dayLengthOf(J, latitude);
  return single(w * Tmax + (1 - w) * Tmin);
}

float ETrefPenmanMonteith(int J, float Tmin, float Tmax, float ea, float Rs, float u2, float latitude, float z) {
  const float T = DayTemperature(J, Tmin, Tmax, latitude);
  const float Rn = NetRadiation(J, Tmin, Tmax, Rs, latitude, z);
  const float lambda = LatentHeat(T);
  const float delta = SlopeVapourPressure(T);
  const float P = AirPressure(StandardPressure, StandardTemperature, StandardAltitude, z);
  const float rho = AirDensity(P, T);
  const float vpd = VapourPressureDeficit(MeanSatVapourPressure(Tmin, Tmax), ea);
  const float rs = SurfaceResistance(CropHeight);
  const float ra = AerodynamicResistance(u2);
  const float gamma = PsychroConstant(P, lambda);
  const float gammaStar = ModifiedPsychroConstant(gamma, rs, ra);
  return single(static_cast<double>(AerodynamicTerm(delta, gammaStar, rho, SpecificHeat, ra, vpd)) / lambda +
                static_cast<double>(RadiationTerm(Rn, SoilHeatFlux, gammaStar, delta)) / lambda);
}

float ETrefPriestleyTaylor(int J, float Tmin, float Tmax, float, float Rs, float latitude, float z) {
  const float T = DayTemperature(J, Tmin, Tmax, latitude);
  const float Rn = NetRadiation(J, Tmin, Tmax, Rs, latitude, z);
  const float lambda = LatentHeat(T);
  const float delta = SlopeVapourPressure(T);
  const float gamma =
      PsychroConstant(AirPressure(StandardPressure, StandardTemperature, StandardAltitude, z), lambda);
  // Only the radiation term is used, with the plain gamma instead of the modified one. The factor
  // 1.26 takes the place of the aerodynamic term, so neither wind nor humidity is needed.
  return single(1.26 * delta / (static_cast<double>(delta) + gamma) * (Rn - SoilHeatFlux) / lambda);
}

float ETrefMakkink(int J, float Tmin, float Tmax, float Rs, float latitude) {
  // Makkink's own vapour-pressure curve, in mbar.
  const double TK = DayTemperature(J, Tmin, Tmax, latitude) + 273.15;
  const double g = 0.0583 * TK - 2.1938;
  const double es = 1.3332 * std::exp((1.08872 * TK - 276.4884) / g);
  // The slope of es with temperature, by the quotient rule on the exponent. It must stay in mbar
  // per degree like the 0.66713 it is added to below.
  const double s = 13.7315 * es / (g * g);
  // The factor 0.02288 applies to the radiation in W/m2.
  return single(0.02288 * (1000.0 * Rs / 86400) * s / (s + 0.66713));
}

float ETrefHargreaves(int J, float Tmin, float Tmax, float latitude) {
  const float T = DayTemperature(J, Tmin, Tmax, latitude);
  const double Ra = ExtraterrestrialRadiation(J, latitude);
  return single(0.0023 * Ra * std::sqrt(static_cast<double>(Tmax) - Tmin) * (T + 17.8) / LatentHeat(T));
}

float ETrefTurc(int J, float Rs, float Tmin, float Tmax, float ea, float latitude) {
  const float T = DayTemperature(J, Tmin, Tmax, latitude);
  const float RH = RelativeHumidity(Tmin, Tmax, ea);
  // Frost days end here, which also keeps T + 15 in the divisor above zero.
  if (T <= 0) return 0;
  // The radiation from kJ/m2 d to W/m2 (/ 86.4) and on to cal/cm2 d (x 2.065).
  double ET = 0.013 * T / (T + 15.0) * (2.065 * Rs / 86.4 + 50);
  // Dry air evaporates more.
  if (RH < 0.5) ET *= 1 + (0.5 - RH) / 0.7;
  return single(ET);
}

float RadiationFromFraction(int J, float fraction, float latitude) {
  const float N = dayLengthOf(J, latitude);
  // The Angstrom coefficients 0.4885 - 0.0052 and 0.1563 + 0.0074 per degree.
  const double A = 0.4885 - 0.936 * latitude / Pi;
  const double B = 0.1563 + 1.332 * latitude / Pi;
  return single((A + B * fraction) * SolarConstantOfDay(J) * DailySineElevation(J, latitude, N) / 1000);
}

float RadiationFromSunshine(int J, float hours, float latitude) {
  return RadiationFromFraction(J, single(static_cast<double>(hours) / dayLengthOf(J, latitude)), latitude);
}

float RadiationFromOctas(int J, float octas, float latitude) {
  // Cloud cover becomes sunshine hours, which RadiationFromSunshine divides by the same day length
  // again: 4 octas on a 12-hour day are 6 hours, a fraction of 0.5.
  return RadiationFromSunshine(J, single((1 - octas / 8.0) * dayLengthOf(J, latitude)), latitude);
}

}  // namespace vadogui::MeteoLib
