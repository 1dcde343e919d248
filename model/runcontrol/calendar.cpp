/*
 * Reads the crop calendars of the runs and then moves the crop state through them day by day.
 * RDCAL comes first and fills the dates in CROPCAL and the crop counts; CALSTART sets the state
 * for the first day of a pass, and CALDAY updates it on each later day. Events fire when today
 * equals a stored date, so a day for which CALDAY is not called loses its event.
 */
#include "runcontrol/calendar.h"

#include <string>

#include "runcontrol/dates.h"
#include "runcontrol/filenames.h"
#include "runcontrol/freeformat.h"
#include "runcontrol/keyword.h"
#include "runcontrol/stop.h"
#include "runcontrol/units.h"

namespace vado {

namespace {

constexpr int MAXCROP = 3;  // crop positions of a run

[[noreturn]] void calendarError(int logf, const std::string& filnam, const std::string& what) {
  writeLine(logf, " Fatal error in file: " + filnam + " , " + what);
  STOP("Check log file");
}

// Reads the calendar of run `run` from `file`: up to three rows, each dated in
// the run's agricultural year. Returns the number of rows.
int readCalendar(VadoState& s, int run, LineFile& file, const std::string& filnam) {
  const int logf = s.outset.LOGF;
  const RUNSET& r = s.runset;
  CROPCAL& cal = s.cropcal;
  // Runs that follow each other in time each take the next agricultural
  // year; otherwise every run repeats the first one.
  const int offset = r.FLCONT == 1 ? run - 1 : 0;
  // Months before FMAY belong to the second calendar year of the agricultural year. With BYEAR
  // 2000, FMAY 4 and the second of consecutive runs, April falls in 2001 and March in 2002.
  // CHECKDATE must come first, because the later calls use the month as a table index.
  auto dated = [&](int day, int month) {
    CHECKDATE(logf, filnam, day, month);
    int year = s.clock.BYEAR + (month < r.FMAY ? 1 : 0) + offset;
    checkDayInMonth(logf, filnam, "line " + std::to_string(file.lineNumber()), day, month, year);
    return DAYDATE{DATONR(year, month, day), year};
  };

  int rows = 0;
  while (const std::string* line = file.next()) {
    bool blank, comment;
    ANALIN(*line, blank, comment);
    if (blank) continue;
    // Comments above the first row are skipped; one below a row ends the calendar, and what
    // follows it is not read.
    if (comment) {
      if (rows > 0) break;
      continue;
    }
    if (rows == MAXCROP) calendarError(logf, filnam, "more than 3 crops in the crop calendar");
    ++rows;
    // The line was taken only to see what it is; stepping back lets the list reader read it from
    // its start.
    file.backspace();
    std::string crpfil(8, ' '), capfil(8, ' ');
    int type = 0, d1 = 0, m1 = 0, d2 = 0, m2 = 0, d3 = 0, m3 = 0;
    ListReader(file, "crop calendar row " + std::to_string(rows))
        .read(crpfil, 8).read(type).read(capfil, 8)
        .read(d1).read(m1).read(d2).read(m2).read(d3).read(m3);
    cal.CRPFIL(rows, run) = crpfil;
    cal.CROPTYPE[run][rows] = type;
    cal.CAPFIL(rows, run) = capfil;
    cal.EMERGENCE(rows, run) = dated(d1, m1);
    cal.ENDCROP(rows, run) = dated(d2, m2);
    cal.STARTSCH(rows, run) = dated(d3, m3);
  }
  if (rows == 0) calendarError(logf, filnam, "no crop found in the crop calendar");
  return rows;
}

// Scaling runs share run 1's calendar and input files; each gets its own
// output name: the first six characters of run 1's name, right-justified,
// and the run number ("RESULT12", "RESULT3 ", "   OUT1 ").
void copyScalingRuns(VadoState& s, Arr<int, MAXRUN>& NCROP) {
  RUNSET& r = s.runset;
  CROPCAL& cal = s.cropcal;
  // The prefix is taken before the loop, since the loop also renames run 1 and would otherwise
  // build on a changed name.
  std::string prefix = r.SUBRUNS[1].OUTFIL;
  SHIFTL(prefix);
  prefix = fixedText(prefix, 6);
  SHIFTR(prefix);
  for (int run = 1; run <= r.NRUN; ++run) {
    NCROP[run] = NCROP[1];
    for (int k = 1; k <= MAXCROP; ++k) {
      cal.CRPFIL(k, run) = cal.CRPFIL(k, 1);
      cal.CROPTYPE[run][k] = cal.CROPTYPE[1][k];
      cal.CAPFIL(k, run) = cal.CAPFIL(k, 1);
      cal.EMERGENCE(k, run) = cal.EMERGENCE(k, 1);
      cal.ENDCROP(k, run) = cal.ENDCROP(k, 1);
      cal.STARTSCH(k, run) = cal.STARTSCH(k, 1);
    }
    SUBRUN& row = r.SUBRUNS[run];
    row.IRGFIL = r.SUBRUNS[1].IRGFIL;
    row.BBCFIL = r.SUBRUNS[1].BBCFIL;
    row.DRFIL = r.SUBRUNS[1].DRFIL;
    row.OUTFIL = prefix + fixedText(std::to_string(run), 2);
  }
}

}  // namespace

void RDCAL(VadoState& s, Arr<int, MAXRUN>& NCROP) {
  const RUNSET& r = s.runset;
  const int logf = s.outset.LOGF;
  const int nread = s.profil.SWSCAL == 1 ? 1 : r.NRUN;
  for (int run = 1; run <= nread; ++run) {
    const std::string& calfil = r.SUBRUNS[run].CALFIL;
    // A blank calendar name is no error: the run simply has no crops.
    if (trimmed(calfil).empty()) {
      NCROP[run] = 0;
      continue;
    }
    std::string name = fullFileName(r.PATH, calfil, ".CAL");
    std::string found = findFile(name);
    if (found.empty()) {
      writeLine(logf, "VADO can not find the input file");
      writeLine(logf, name);
      STOP("The .CAL file was not found: VADO stopped !");
    }
    int unit = FINDUNIT(10);
    LineFile& file = openInput(unit, found);
    NCROP[run] = readCalendar(s, run, file, shortFileName(calfil, ".CAL"));
    closeUnit(unit);
  }
  // Must follow the reading of run 1, whose calendar and crop count are copied.
  if (s.profil.SWSCAL == 1) copyScalingRuns(s, NCROP);
}

void CALSTART(VadoState& s) {
  CROPCAL& cal = s.cropcal;
  const CLOCK& c = s.clock;
  cal.ICROP = 0;
  cal.CROPSTAT = 1;
  cal.FLCROPINIT = 0;
  cal.CROPEND = 0;
  cal.SCHEDSTAT = 1;
  cal.DAYCRP = 0;
  // Position 0 stands for no crop yet, so CROPTYPE[run][ICROP] gives 0 while ICROP is 0.
  for (int run = 1; run <= MAXRUN; ++run) cal.CROPTYPE[run][0] = 0;
  const DAYDATE today{c.DAYNR, c.IYEAR};
  // A run without crops keeps the default date {0, 0} here, which equals no real day.
  if (today == cal.EMERGENCE(1, c.IRUN)) {
    cal.ICROP = 1;
    cal.CROPSTAT = 2;
    cal.DAYCRP = 1;
    if (today == cal.STARTSCH(1, c.IRUN)) cal.SCHEDSTAT = 2;
  }
}

void CALDAY(VadoState& s, const Arr<int, MAXRUN>& NCROP) {
  CROPCAL& cal = s.cropcal;
  const CLOCK& c = s.clock;
  const DAYDATE today{c.DAYNR, c.IYEAR};
  // An end reported through CROPEND takes effect at the next call. It is handled before emergence,
  // so the next crop can emerge on the very day the old one is cleared. ICROP keeps its value,
  // which makes ICROP + 1 the next crop.
  if (cal.CROPEND > 0) {
    cal.CROPSTAT = 1;
    cal.CROPEND = 0;
    cal.DAYCRP = 0;
    cal.SCHEDSTAT = 1;
    cal.FLCROPINIT = 0;
  }
  // The count is tested first: after a third crop, ICROP + 1 would be 4, outside the array.
  if (cal.ICROP < NCROP[c.IRUN] && today == cal.EMERGENCE(cal.ICROP + 1, c.IRUN)) {
    ++cal.ICROP;
    cal.CROPSTAT = 2;
  }
  if (cal.ICROP > 0 && today == cal.STARTSCH(cal.ICROP, c.IRUN)) cal.SCHEDSTAT = 2;
  // The day of emergence counts as day 1, as it does in CALSTART.
  if (cal.CROPSTAT == 2) ++cal.DAYCRP;
}

}  // namespace vado
