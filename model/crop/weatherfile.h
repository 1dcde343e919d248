#pragma once
#include <string>

#include "runcontrol/farray.h"

namespace vado {

// The daily weather of one calendar year, by day number, as the weather file
// gives it (a value below -98 is missing). Only the days FIRSTD..LASTD of the
// file that was read last hold data.
struct WeatherYear {
  Arr<double, 366> Rad;    // global radiation, kJ/m2/d
  Arr<double, 366> TMin;   // minimum temperature, C
  Arr<double, 366> TMax;   // maximum temperature, C
  Arr<double, 366> Hum;    // actual vapour pressure, kPa
  Arr<double, 366> Wind;   // mean wind speed, m/s
  Arr<double, 366> Rain;   // rain of the day, mm
  Arr<double, 366> ETref;  // reference evapotranspiration, mm
  int FIRSTD = 0;          // day number of the file's first record
  int LASTD = 0;           // day number of the file's last record
  std::string YEARTEXT = std::string(4, ' ');  // the year, 4 digits, from which names are made
  std::string FILE;        // the file the days were read from, as named (empty before the first)
  int YEAR = 0;            // the year they were read for
};

// A weather value below this counts as missing.
inline constexpr double MISSING = -98.0;

// The year as four characters with leading zeros ("0995"); names take its
// last three.
std::string yearText(int year);

// Reads the weather file of `year`: METFIL + "." + the last three digits of
// the year, in the data folder PATH, into `w`. Stops the model when the file
// is missing, empty, longer than a year, or its records are not consecutive
// days. The file that `w` holds already for that year is not read again: the
// two passes of a run go through the same years.
void RDMETEO(const std::string& PATH, const std::string& METFIL, int year, int LOGF,
             WeatherYear& w);

}  // namespace vado
