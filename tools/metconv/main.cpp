// metconv: converts a weather station's published daily observations into
// the model's daily weather files, one file per calendar year.
//
//   metconv STATIONFILE FIRSTYEAR LASTYEAR FOLDER [METFIL [STATION]]
//
// writes FOLDER/METFIL.yyy for every year from FIRSTYEAR to LASTYEAR
// (METFIL defaults to ST260, the station name to 260).
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>

#include "metconv/convert.h"
#include "runcontrol/dates.h"
#include "runcontrol/freeformat.h"

// Checks the arguments, reads the whole station file, groups the converted days by year and then
// checks and writes the years in ascending order. Wrong arguments end with exit code 2 before any
// file is opened. A failure in reading, checking or writing ends with 1, and the files of the
// years already written stay in the folder.
int main(int argc, char** argv) {
  if (argc < 5 || argc > 7) {
    std::cerr << "usage: metconv STATIONFILE FIRSTYEAR LASTYEAR FOLDER [METFIL [STATION]]\n";
    return 2;
  }
  const std::string source = argv[1];
  int first = 0, last = 0;
  if (!vado::parseInteger(argv[2], first) || !vado::parseInteger(argv[3], last) || first > last) {
    std::cerr << "metconv: FIRSTYEAR and LASTYEAR must be years, the first not after the last\n";
    return 2;
  }
  const std::string folder = std::string(argv[4]) + "/";
  const std::string metfil = argc > 5 ? argv[5] : "ST260";
  const std::string station = argc > 6 ? argv[6] : "260";
  if (metfil.empty() || metfil.size() > 7 || station.size() > 8) {
    std::cerr << "metconv: METFIL has 1 to 7 characters, STATION at most 8\n";
    return 2;
  }
  try {
    std::ifstream in(source);
    if (!in) throw std::runtime_error("cannot open " + source);
    std::map<int, std::vector<metconv::WeatherDay>> years;
    for (const metconv::StationDay& obs : metconv::readStation(in, source)) {
      // Days outside the asked years are dropped here, but readStation has already parsed them, so
      // an unreadable record in another year still stops the run.
      if (obs.year >= first && obs.year <= last) years[obs.year].push_back(metconv::convert(obs));
    }
    for (int year = first; year <= last; ++year) {
      // Indexing the map adds an empty list for a year without observations; the loop below then
      // does nothing and the test for an empty list reports the year.
      const std::vector<metconv::WeatherDay>& days = years[year];
      // The model needs consecutive days within a year.
      int expected = 0;
      for (const metconv::WeatherDay& w : days) {
        const int daynr = vado::DATONR(w.year, w.month, w.day);
        // Zero marks that no day has been seen yet, so the first may be any day of the year. After
        // day 41 only 42 passes: a gap, a repeated day or a step back throws.
        if (expected != 0 && daynr != expected) {
          throw std::runtime_error(source + ": the days of " + std::to_string(year) +
                                   " are not consecutive at day " + std::to_string(daynr));
        }
        expected = daynr + 1;
      }
      if (days.empty()) throw std::runtime_error(source + " holds no day of " + std::to_string(year));
      const std::string name = metconv::weatherFileName(metfil, year);
      const std::vector<std::string> notes = {
          " Daily observations of weather station " + station + ",",
          " converted by metconv: radiation J/cm2 x 10, temperatures and rain from 0.1",
          " units (rain below 0.05 mm as 0), vapour pressure = mean relative humidity x",
          " saturation pressure at (TMin + TMax) / 2, wind from 10 m to 2 m by the",
          " logarithmic profile, ETref = the station's Makkink reference evapotranspiration.",
      };
      // Binary mode keeps the line ends as the single "\n" that weatherFile puts in, on any
      // platform. An existing file of that name is overwritten.
      std::ofstream out(folder + name, std::ios::binary);
      out << metconv::weatherFile(name, station, notes, days);
      if (!out) throw std::runtime_error("cannot write " + folder + name);
    }
  } catch (const std::exception& e) {
    std::cerr << "metconv: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
