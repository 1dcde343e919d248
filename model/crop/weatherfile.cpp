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
#include "runcontrol/stop.h"
#include "runcontrol/units.h"

namespace vado {

namespace {

constexpr int MAXRECORDS = 366;

struct WeatherRecord {
  int DD = 0, MM = 0;
  // Rad, TMin, TMax, Hum, Wind, Rain, ETref. An empty item (two commas) leaves
  // its value missing rather than taking a stale or zero value.
  double value[7] = {-99.9, -99.9, -99.9, -99.9, -99.9, -99.9, -99.9};
};

[[noreturn]] void adaptFile(int logf, const std::string& message) {
  writeLine(logf, message);
  STOP("First adapt meteo file");
}

}  // namespace

std::string yearText(int year) {
  std::string text = fmtI(year, 4);
  std::replace(text.begin(), text.end(), ' ', '0');
  return text;
}

void RDMETEO(const std::string& PATH, const std::string& METFIL, int year, int LOGF,
             WeatherYear& w) {
  w.YEARTEXT = yearText(year);
  const std::string ext = "." + w.YEARTEXT.substr(1);
  const std::string name = fullFileName(PATH, METFIL, ext);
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
}

}  // namespace vado
