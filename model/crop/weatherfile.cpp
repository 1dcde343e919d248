#include "crop/weatherfile.h"

#include <algorithm>
#include <vector>

#include "runcontrol/console.h"
#include "runcontrol/dates.h"
#include "runcontrol/filenames.h"
#include "runcontrol/fortfmt.h"
#include "runcontrol/freeformat.h"
#include "runcontrol/keyword.h"
#include "runcontrol/linefile.h"
#include "runcontrol/refuse.h"
#include "runcontrol/stop.h"
#include "runcontrol/units.h"

namespace vado {

namespace {

constexpr int MAXRECORDS = 366;

struct WeatherRecord {
  int line = 0;  // in the file, for messages
  int DD = 0, MM = 0;
  // Rad, TMin, TMax, Hum, Wind, Rain, ETref. An empty item (two commas) leaves
  // its value missing rather than taking a stale or zero value.
  double value[7] = {-99.9, -99.9, -99.9, -99.9, -99.9, -99.9, -99.9};
};

[[noreturn]] void adaptFile(int logf, const std::string& message) {
  writeLine(logf, message);
  STOP("First adapt meteo file");
}

// Bounds of a weather value that is not missing, from the extremes ever
// recorded on earth with a wide margin: a value beyond them is a fault of the
// file (a wrong unit, a shifted column, an overflow) that would otherwise run
// to a plausible-looking end. Rain has no negative values besides the
// missing code; ETref below 0 keeps its own stop ("ETRef missing"), and
// radiation above 99999 is the file's mark of a missing radiation, which
// the day's tests stop on where it is needed.
struct Bound {
  const char* name;
  double lower, upper;
};
constexpr Bound BOUNDS[7] = {
    {"radiation (kJ/m2/d)", 0.0, 50000.0},
    {"minimum temperature (C)", -90.0, 60.0},
    {"maximum temperature (C)", -90.0, 60.0},
    {"vapour pressure (kPa)", 0.0, 10.0},
    {"wind speed (m/s)", 0.0, 100.0},
    {"rain (mm)", 0.0, 2000.0},
    {"reference evapotranspiration (mm)", -98.0, 30.0},
};

void checkBounds(int logf, const std::string& filnam, int year, const WeatherRecord& rec) {
  // Named only for a refusal: the check runs on every line of every year.
  auto where = [&] {
    return "line " + std::to_string(rec.line) + ", " + dateText(rec.DD, rec.MM, year) + ": ";
  };
  for (int k = 0; k < 7; ++k) {
    const double v = rec.value[k];
    if (v < MISSING || (k == 0 && v > 99999.0)) continue;
    if (!(v >= BOUNDS[k].lower && v <= BOUNDS[k].upper)) {
      refuseInput(logf, filnam, where() + BOUNDS[k].name + " =" + fmtD(v, 10, 4) + " lies outside " +
                                    fmtD(BOUNDS[k].lower, 10, 4) + " .. " + fmtD(BOUNDS[k].upper, 10, 4));
    }
  }
  const double tmin = rec.value[1], tmax = rec.value[2];
  if (tmin >= MISSING && tmax >= MISSING && tmin > tmax) {
    refuseInput(logf, filnam, where() + "minimum temperature =" + fmtD(tmin, 10, 4) + " above maximum temperature =" +
                                  fmtD(tmax, 10, 4));
  }
}

}  // namespace

std::string yearText(int year) {
  std::string text = fmtI(year, 4);
  std::replace(text.begin(), text.end(), ' ', '0');
  return text;
}

void RDMETEO(const std::string& PATH, const std::string& METFIL, int year, int LOGF,
             WeatherYear& w) {
  const std::string text = yearText(year);
  const std::string ext = "." + text.substr(1);
  const std::string name = fullFileName(PATH, METFIL, ext);
  if (name == w.FILE && year == w.YEAR) return;
  w.YEARTEXT = text;
  const std::string filnam = shortFileName(METFIL, ext);
  const std::string found = findFile(name);
  if (found.empty()) {
    writeLine(LOGF, "VADO can not find the input file");
    writeLine(LOGF, name);
    STOP("Meteorological data file was not found: VADO stopped!");
  }

  const int unit = FINDUNIT(50);
  LineFile& file = openInput(unit, found);
  std::vector<WeatherRecord> records;
  records.reserve(MAXRECORDS);
  while (const std::string* line = file.next()) {
    bool blank, comment;
    ANALIN(*line, blank, comment);
    if (blank || comment) continue;
    if (static_cast<int>(records.size()) == MAXRECORDS) {
      adaptFile(LOGF, "In meteo file " + filnam + "more than 366 records are given!");
    }
    WeatherRecord rec;
    rec.line = file.lineNumber();
    std::string station;
    int yyyy = 0;  // the year of the file name holds
    ListReader item(*line, file.name(), file.lineNumber(), "weather record");
    item.read(station, 8).read(rec.DD).read(rec.MM).read(yyyy);
    for (double& v : rec.value) item.read(v);
    records.push_back(rec);
  }
  closeUnit(unit);
  if (records.empty()) adaptFile(LOGF, "In meteo file " + filnam + "no weather records are given!");

  // The records are consecutive days from the first one on.
  int first = 0;
  for (std::size_t k = 0; k < records.size(); ++k) {
    const WeatherRecord& rec = records[k];
    CHECKDATE(LOGF, filnam, rec.DD, rec.MM);
    checkDayInMonth(LOGF, filnam, "line " + std::to_string(rec.line), rec.DD, rec.MM, year);
    checkBounds(LOGF, filnam, year, rec);
    const int daynr = DATONR(year, rec.MM, rec.DD);
    if (k == 0) first = daynr;
    if (daynr != first + static_cast<int>(k)) {
      const std::string msg = "In meteo file " + filnam + "the date of " + fmtI(rec.DD, 2) + "/" +
                              fmtI(rec.MM, 2) + " " + "is not correct!";
      CONSOLE(msg);
      writeLine(LOGF, msg);
      STOP("First adapt meteo file");
    }
    w.Rad[daynr] = rec.value[0];
    w.TMin[daynr] = rec.value[1];
    w.TMax[daynr] = rec.value[2];
    w.Hum[daynr] = rec.value[3];
    w.Wind[daynr] = rec.value[4];
    w.Rain[daynr] = rec.value[5];
    w.ETref[daynr] = rec.value[6];
  }
  w.FIRSTD = first;
  w.LASTD = first + static_cast<int>(records.size()) - 1;
  w.FILE = name;
  w.YEAR = year;
}

}  // namespace vado
