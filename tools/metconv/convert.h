#pragma once
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace metconv {

// One day of a station's published daily observations, in the station's own
// units (tenths and percents); an empty field is a missing observation.
struct StationDay {
  int year = 0, month = 0, day = 0;
  std::optional<int> TN, TX;  // minimum and maximum temperature, 0.1 C
  std::optional<int> Q;       // global radiation, J/cm2
  std::optional<int> UG;      // daily mean relative humidity, %
  std::optional<int> FG;      // daily mean wind speed at 10 m, 0.1 m/s
  std::optional<int> RH;      // precipitation, 0.1 mm; -1 for less than 0.05 mm
  std::optional<int> EV24;    // reference evapotranspiration (Makkink), 0.1 mm
};

// Reads a station file: comment lines begin with "#", the one that begins with
// "# STN," names the comma-separated columns, and every other non-blank line
// is one day. Throws std::runtime_error naming the line when a record or a
// needed column cannot be read.
std::vector<StationDay> readStation(std::istream& in, const std::string& name);

// A missing value in the model's weather files.
inline constexpr double MISSING = -99.9;

// One record of the model's daily weather file, in the model's units.
struct WeatherDay {
  int year = 0, month = 0, day = 0;
  double rad = MISSING;    // global radiation, kJ/m2 per day
  double tmin = MISSING;   // minimum temperature, C
  double tmax = MISSING;   // maximum temperature, C
  double hum = MISSING;    // vapour pressure, kPa
  double wind = MISSING;   // wind speed at 2 m, m/s
  double rain = MISSING;   // rainfall, mm
  double etref = MISSING;  // reference evapotranspiration, mm
};

// Wind speed at 2 m from a speed measured at 10 m, by the logarithmic wind
// profile over short grass.
double windAt2m(double u10);

// Saturation vapour pressure (kPa) at a temperature (C), with the constants
// that the model's own evapotranspiration uses.
double saturationPressure(double t);

// Actual vapour pressure (kPa) from the daily mean relative humidity (%) and
// the saturation pressure at the day's mean temperature (C).
double vapourPressure(double relativeHumidity, double meanTemperature);

WeatherDay convert(const StationDay& obs);

// The weather file name of a year: METFIL, "." and the last three digits of
// the year (1995 gives ".995", 2003 gives ".003").
std::string weatherFileName(const std::string& metfil, int year);

// The header and records of one year's weather file, in the layout of the
// weather editor (station quoted, fields right-aligned); `notes` become the
// file's comment lines.
std::string weatherFile(const std::string& fileName, const std::string& station,
                        const std::vector<std::string>& notes, const std::vector<WeatherDay>& days);

}  // namespace metconv
