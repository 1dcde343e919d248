/*
 * Turns the text of a station file into weather records and those records into the text of a
 * weather file. The reader finds its columns by name and yields one StationDay per record, with
 * empty fields left unset. The conversion then changes units one day at a time, and what was not
 * observed keeps the MISSING value that WeatherDay starts with. The formatter writes that value as
 * a marker. No state is kept between calls, and opening files, choosing years and checking the
 * order of days are left to the caller.
 */
#include "metconv/convert.h"

#include <cmath>
#include <stdexcept>

#include "runcontrol/filenames.h"
#include "runcontrol/fortfmt.h"
#include "runcontrol/freeformat.h"

namespace metconv {

namespace {

// An empty field between two commas, or after a trailing comma, is kept as an empty string, so
// positions still match the column names. At the last field `comma` is npos, and substr stops at
// the end of the line.
std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = line.find(',', start);
    fields.push_back(vado::trimmed(line.substr(start, comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return fields;
}

[[noreturn]] void fail(const std::string& name, int line, const std::string& what) {
  throw std::runtime_error(name + ", line " + std::to_string(line) + ": " + what);
}

// A field written in the station's layout with the value right-aligned; a
// missing value as the model's missing marker.
void putValue(std::string& out, double value, int w, int d) {
  // The marker is text of five characters, so w must be at least 5. Formatting -99.9 with the
  // three decimals of the vapour pressure would give -99.900, seven characters for a field of six.
  if (value < -98.0) {
    out += std::string(static_cast<std::size_t>(w) - 5, ' ') + "-99.9";
  } else {
    vado::putF(out, value, w, d);
  }
}

}  // namespace

std::vector<StationDay> readStation(std::istream& in, const std::string& name) {
  // This order carries through `column` and `value` below: index 0 is the date, 1 to 7 the
  // observations. Another column also needs the two 8s raised and its own assignment to `day`.
  const char* needed[] = {"YYYYMMDD", "TN", "TX", "Q", "UG", "FG", "RH", "EV24"};
  std::vector<int> column;  // position of each needed column
  std::vector<StationDay> days;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string text = vado::trimmed(line);
    if (text.empty()) continue;
    if (text.front() == '#') {
      std::vector<std::string> names = splitFields(text.substr(1));
      if (names.empty() || names.front() != "STN") continue;
      // A second line of column names replaces the first, and the records after it are read by the
      // new positions.
      column.clear();
      for (const char* wanted : needed) {
        std::size_t k = 0;
        while (k < names.size() && names[k] != wanted) ++k;
        if (k == names.size()) fail(name, number, std::string("no column ") + wanted);
        column.push_back(static_cast<int>(k));
      }
      continue;
    }
    if (column.empty()) continue;  // the description above the column names
    std::vector<std::string> fields = splitFields(text);
    std::optional<int> value[8];
    for (int k = 0; k < 8; ++k) {
      const std::size_t at = static_cast<std::size_t>(column[static_cast<std::size_t>(k)]);
      if (at >= fields.size()) fail(name, number, "too few columns");
      if (fields[at].empty()) continue;
      int v = 0;
      if (!vado::parseInteger(fields[at], v)) fail(name, number, "cannot read " + fields[at]);
      value[k] = v;
    }
    if (!value[0]) fail(name, number, "no date");
    StationDay day;
    // The date is one integer: 20030115 / 10000 gives 2003, 20030115 / 100 % 100 gives 1 and
    // 20030115 % 100 gives 15.
    day.year = *value[0] / 10000;
    day.month = *value[0] / 100 % 100;
    day.day = *value[0] % 100;
    if (day.month < 1 || day.month > 12 || day.day < 1 || day.day > 31) {
      fail(name, number, "not a date: " + std::to_string(*value[0]));
    }
    day.TN = value[1];
    day.TX = value[2];
    day.Q = value[3];
    day.UG = value[4];
    day.FG = value[5];
    day.RH = value[6];
    day.EV24 = value[7];
    days.push_back(day);
  }
  if (column.empty()) throw std::runtime_error(name + ": no line \"# STN,...\" names the columns");
  return days;
}

// The logarithm is of 672.58, about 6.511, so the factor is about 0.748: 5 m/s at 10 m becomes
// about 3.74 m/s at 2 m.
double windAt2m(double u10) { return u10 * 4.87 / std::log(67.8 * 10.0 - 5.42); }

double saturationPressure(double t) { return 0.611 * std::exp(17.27 * t / (t + 237.3)); }

double vapourPressure(double relativeHumidity, double meanTemperature) {
  return relativeHumidity / 100.0 * saturationPressure(meanTemperature);
}

WeatherDay convert(const StationDay& obs) {
  WeatherDay w;
  w.year = obs.year;
  w.month = obs.month;
  w.day = obs.day;
  // 1 J/cm2 is 10000 J/m2, or 10 kJ/m2. The temperatures must be set before the vapour pressure,
  // which reads w.tmin and w.tmax in degrees.
  if (obs.Q) w.rad = *obs.Q * 10.0;
  if (obs.TN) w.tmin = *obs.TN / 10.0;
  if (obs.TX) w.tmax = *obs.TX / 10.0;
  // The day's mean temperature as the model takes it, (TMin + TMax) / 2, so
  // that a saturated day has no vapour pressure deficit in the model either.
  if (obs.UG && obs.TN && obs.TX) w.hum = vapourPressure(*obs.UG, (w.tmin + w.tmax) / 2.0);
  if (obs.FG) w.wind = windAt2m(*obs.FG / 10.0);
  // A value of 12 gives 1.2 mm; one below -1 is taken as no observation and leaves the rain
  // missing.
  if (obs.RH && *obs.RH >= -1) w.rain = *obs.RH == -1 ? 0.0 : *obs.RH / 10.0;  // -1: a trace
  if (obs.EV24) w.etref = *obs.EV24 / 10.0;
  return w;
}

std::string weatherFileName(const std::string& metfil, int year) {
  return vado::trimmed(metfil) + "." + vado::fmtI(year % 1000, 3, 3);
}

std::string weatherFile(const std::string& fileName, const std::string& station,
                        const std::vector<std::string>& notes, const std::vector<WeatherDay>& days) {
  const std::string stars(80, '*');
  std::string text = stars + "\n";
  text += "* Filename: " + fileName + "\n";
  text += "* Contents: VADO 2.0 - daily meteo-data of weather station\n";
  text += stars + "\n";
  for (const std::string& note : notes) text += "*c" + note + "\n";
  text += stars + "\n";
  text += "*Station  DD MM YYYY Rad     TMin  TMax  Hum   Wind  Rain  ETref\n";
  text += "*         nr nr nr   kJ/m2   C     C     kPa   m/s   mm    mm   \n";
  text += stars + "\n";
  for (const WeatherDay& w : days) {
    text += "'";
    // The name is padded on the left to seven characters, so 260 gets four blanks; a longer name
    // is written whole and moves the rest of the record to the right.
    vado::putA(text, std::string(station.size() < 7 ? 7 - station.size() : 0, ' ') + station);
    text += "'";
    vado::putI(text, w.day, 3);
    vado::putI(text, w.month, 3);
    vado::putI(text, w.year, 5);
    putValue(text, w.rad, 8, 1);
    putValue(text, w.tmin, 6, 1);
    putValue(text, w.tmax, 6, 1);
    putValue(text, w.hum, 6, 3);
    putValue(text, w.wind, 6, 2);
    putValue(text, w.rain, 6, 1);
    putValue(text, w.etref, 6, 1);
    text += "\n";
  }
  return text;
}

}  // namespace metconv
