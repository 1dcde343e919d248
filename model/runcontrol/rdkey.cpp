#include "runcontrol/rdkey.h"

#include <algorithm>
#include <string>

#include "runcontrol/dates.h"
#include "runcontrol/filenames.h"
#include "runcontrol/freeformat.h"
#include "runcontrol/keyword.h"
#include "runcontrol/linefile.h"
#include "runcontrol/stop.h"
#include "runcontrol/tablerow.h"
#include "runcontrol/units.h"

namespace vado {

namespace {

const std::string FILNAM = "VADO.KEY    ";

// A date key of three integers (day, month, year), each within lower..3000,
// checked as a calendar date before it is converted; day 0 (the last day of
// the month before) passes only where the range lets it.
DAYDATE readDateKey(int unit, int logf, const char* label, int lower) {
  int v[3] = {};
  RFINTR(unit, FILNAM, logf, label, lower, 3000, v, 3, 3);
  CHECKDATE(logf, FILNAM, v[0], v[1], lower);
  checkDayInMonth(logf, FILNAM, label, v[0], v[1], v[2]);
  return {DATONR(v[2], v[1], v[0]), v[2]};
}

// A data line that begins with a letter is a keyword line, never a date row.
bool isKeywordLine(LineFile& file) {
  const std::string& rec = *file.next();
  file.backspace();
  std::size_t first = rec.find_first_not_of(' ');
  char c = first == std::string::npos ? ' ' : rec[first];
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void readOutputDates(LineFile& file, int logf, OUTSET& outset) {
  const std::string what = "an output date row";
  int count = 0;
  while (nextTableRow(file, count, what)) {
    // With no date row the next key follows at once: the table is empty.
    if (count == 0 && isKeywordLine(file)) break;
    if (count == MAXOUTDAT) STOP("KEY - output date list too long");
    ++count;
    int day = 0, month = 0, year = 0;
    ListReader(file, what).read(day).read(month).read(year);
    CHECKDATE(logf, FILNAM, day, month);
    checkDayInMonth(logf, FILNAM, "line " + std::to_string(file.lineNumber()), day, month, year);
    outset.OUTDAT[count] = {DATONR(year, month, day), year};
  }
  outset.NOUTDAT = count;
  if (count == 0 && outset.PERIOD == 0) {
    writeLine(logf, " Fatal error in file: " + FILNAM +
                        ", SWODAT = 1 without output dates while PERIOD = 0: no output day");
    STOP("No output dates specified");
  }
}

void readSubruns(LineFile& file, RUNSET& runset) {
  const std::string what = "a sub-run row";
  int count = 0;
  while (nextTableRow(file, count, what)) {
    ++count;
    if (count > MAXRUN) STOP("KEY - rerun list too long");
    SUBRUN& row = runset.SUBRUNS[count];
    ListReader(file, what)
        .read(row.IRGFIL, 8)
        .read(row.CALFIL, 8)
        .read(row.DRFIL, 8)
        .read(row.BBCFIL, 8)
        .read(row.OUTFIL, 8);
  }
  runset.NRUN = count;
  runset.FLRDCAL = 1;
}

}  // namespace

void RDKEY(int logf, RUNSET& runset, OUTSET& outset) {
  const std::string name = findFile("VADO.KEY");
  if (name.empty()) {
    writeLine(logf, "VADO can not find the input file VADO.KEY");
    STOP("The VADO.KEY file was not found: VADO stopped !");
  }
  const int unit = FINDUNIT(10);
  LineFile& file = openInput(unit, name);
  auto integer = [&](const char* label, int lower, int upper) {
    return RSINTR(unit, FILNAM, logf, label, lower, upper);
  };
  auto text = [&](const char* label, std::size_t length) {
    return RSCHAR(unit, FILNAM, logf, label, length);
  };
  auto jump = [&](const char* label) { JMPLBL(unit, FILNAM, logf, label); };

  runset.PROJECT = text("PROJECT", 8);
  // The folder is kept whole (folder names are often longer than 50
  // characters), with "/" for a backslash.
  runset.PATH = trimmed(text("PATH", 80));
  std::replace(runset.PATH.begin(), runset.PATH.end(), '\\', '/');
  outset.STATUS = integer("CTYPE", 1, 2) == 1 ? "UNKNOWN" : "NEW    ";
  outset.SWSCRE = integer("SWSCRE", 0, 2);

  const DAYDATE start = readDateKey(unit, logf, "SSRUN", 1);
  runset.SSDNR = start.daynr;
  runset.SSYEAR = start.year;
  const DAYDATE end = readDateKey(unit, logf, "ESRUN", 0);
  runset.ESDNR = end.daynr;
  runset.ESYEAR = end.year;

  runset.FMAY = integer("FMAY", 1, 12);
  outset.PERIOD = integer("PERIOD", 0, 366);
  outset.SWRES = integer("SWRES", 0, 1);

  // The runs follow each other in time when the period reaches a 1 FMAY after
  // its start date, that is when it spans more than one agricultural year.
  int year = runset.SSYEAR;
  int newYear = DATONR(year, runset.FMAY, 1);
  if (newYear <= runset.SSDNR) newYear = DATONR(++year, runset.FMAY, 1);
  runset.FLCONT = FROMTO(newYear, year, runset.ESDNR, runset.ESYEAR) >= 0 ? 1 : 0;

  outset.OUTDAT.fill(DAYDATE{});
  outset.NOUTDAT = 0;
  if (integer("SWODAT", 0, 1) == 0) {
    jump("METFIL");
  } else {
    readOutputDates(file, logf, outset);
  }

  runset.METFIL = text("METFIL", 7);
  runset.LAT = RSDOUR(unit, FILNAM, logf, "LAT", -60.0f, 60.0f);
  runset.ALT = RSDOUR(unit, FILNAM, logf, "ALT", -400.0f, 3000.0f);
  runset.SWETR = integer("SWETR", 0, 1);
  runset.SWRAI = integer("SWRAI", 0, 1);

  readSubruns(file, runset);

  runset.SWDRA = integer("SWDRA", 0, 2);
  runset.SWSOLU = integer("SWSOLU", 0, 1);
  runset.SWHEA = integer("SWHEA", 0, 1);
  outset.SWVAP = integer("SWVAP", 0, 1);
  if (runset.SWDRA == 2) {
    outset.SWDRF = integer("SWDRF", 0, 1);
    outset.SWSWB = integer("SWSWB", 0, 1);
  } else {
    jump("SWZFO");
  }

  outset.SWZFO = integer("SWZFO", 0, 2);
  if (outset.SWZFO > 0) {
    outset.ZFONAM = text("ZFONAM", 8);
  } else {
    jump("SWZUN");
  }
  outset.SWZUN = integer("SWZUN", 0, 2);
  if (outset.SWZUN > 0) {
    outset.ZUNNAM = text("ZUNNAM", 8);
  } else {
    jump("SWZTE");
  }
  outset.SWZTE = integer("SWZTE", 0, 1);
  if (outset.SWZTE == 1) {
    outset.ZTENAM = text("ZTENAM", 8);
  } else {
    jump("SWZIR");
  }
  outset.SWZIR = integer("SWZIR", 0, 1);
  if (outset.SWZIR == 1) outset.ZIRNAM = text("ZIRNAM", 8);

  closeUnit(unit);
}

}  // namespace vado
