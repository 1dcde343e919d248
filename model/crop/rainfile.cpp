#include "crop/rainfile.h"

#include <cmath>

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

// A record must lie within its day and give the rain since midnight: at
// most MAXRAIN (beyond the largest daily rain ever measured), never less
// than the record before it.
constexpr double MAXRAIN = 2000.0;  // mm

void checkRecord(int logf, const std::string& filnam, int line, int dd, int mm, int yyyy, int hr, int mn,
                 double amount, double prevAmount) {
  const std::string where = "line " + std::to_string(line) + ", " + dateText(dd, mm, yyyy) + ": ";
  if (hr < 0 || mn < 0 || hr > 24 || mn > 1440 - hr * 60) {
    refuseInput(logf, filnam, where + "the time " + std::to_string(hr) + ":" + std::to_string(mn) +
                                  " lies outside the day");
  }
  if (!(amount >= 0.0 && amount <= MAXRAIN)) {
    refuseInput(logf, filnam, where + "rain since midnight (mm) =" + fmtD(amount, 10, 4) +
                                  " lies outside " + fmtD(0.0, 10, 4) + " .. " + fmtD(MAXRAIN, 10, 4));
  }
  if (amount < prevAmount) {
    refuseInput(logf, filnam, where + "rain since midnight (mm) =" + fmtD(amount, 10, 4) +
                                  " is less than the record before, " + fmtD(prevAmount, 10, 4));
  }
}

}  // namespace

void RDRAIN(const std::string& PATH, const std::string& METFIL, const std::string& YEARTEXT,
            int DAYNR, int LOGF, METDAY& md) {
  md.FLDETRAIN = 0;
  md.RAITIM.fill(2.0);
  md.RAIINT.fill(0.0);

  const std::string base = trimmed(METFIL) + "R";
  const std::string ext = "." + YEARTEXT.substr(1);
  const std::string name = fullFileName(PATH, base, ext);
  const std::string filnam = shortFileName(base, ext);
  const std::string found = findFile(name);
  if (found.empty()) {
    writeLine(LOGF, "VADO can not find the input file");
    writeLine(LOGF, name);
    STOP("Detailed rainfall file was not found: VADO stopped");
  }

  const int unit = FINDUNIT(50);
  LineFile& file = openInput(unit, found);
  double prevTime = 0.0, prevAmount = 0.0;
  int k = 1;
  int dayDD = 0, dayMM = 0;  // today's date as the records write it
  // The last place stays beyond the day for the clock's look at the
  // interval after the current one.
  auto nextPlace = [&] {
    if (k > MAXRAIREC) {
      writeLine(LOGF, "In rainfall file " + filnam + "the date of " + fmtI(dayDD, 2) + "/" +
                          fmtI(dayMM, 2) + " " + "has more than 100 intervals!");
      STOP("First adapt rainfall file");
    }
    return k++;
  };
  while (const std::string* line = file.next()) {
    bool blank, comment;
    ANALIN(*line, blank, comment);
    if (blank || comment) continue;
    std::string station;
    int dd = 0, mm = 0, yyyy = 0, hr = 0, mn = 0;
    double amount = 0.0;
    ListReader item(*line, file.name(), file.lineNumber(), "rainfall record");
    item.read(station, 8).read(dd).read(mm).read(yyyy).read(hr).read(mn).read(amount);
    CHECKDATE(LOGF, filnam, dd, mm);
    checkDayInMonth(LOGF, filnam, "line " + std::to_string(file.lineNumber()), dd, mm, yyyy);
    if (DATONR(yyyy, mm, dd) != DAYNR) {
      if (md.FLDETRAIN == 1) break;  // the day's records have ended
      continue;
    }
    md.FLDETRAIN = 1;
    dayDD = dd;
    dayMM = mm;
    checkRecord(LOGF, filnam, file.lineNumber(), dd, mm, yyyy, hr, mn, amount, prevAmount);
    const double time = hr / 24.0 + mn / 1440.0;
    if (time - prevTime < 0.000001) continue;
    const double intensity =
        md.GRAI < 0.000001 ? 0.0 : (md.NRAI / md.GRAI) * (amount - prevAmount) / (time - prevTime) / 10.0;
    const int i = nextPlace();
    md.RAITIM[i] = prevTime;
    md.RAIINT[i] = intensity;
    prevAmount = amount;
    prevTime = time;
  }
  closeUnit(unit);

  // A day whose records end before midnight closes with a dry interval from
  // the end of its last interval on.
  if (md.FLDETRAIN == 1 && std::fabs(prevTime - 1.0) > 1.0 / 1440.0) {
    const int i = nextPlace();
    md.RAITIM[i] = prevTime;
    md.RAIINT[i] = 0.0;
  }
}

}  // namespace vado
