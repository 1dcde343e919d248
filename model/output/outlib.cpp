/*
 * Shared helpers of the output writers: opening a run's file, writing the date columns that begin
 * a row, and passing records to the console. The row helpers append to a string that the caller
 * owns, so a writer builds its whole row before it sends it to a unit.
 */
#include "output/outlib.h"

#include <cassert>
#include <cmath>

#include "runcontrol/console.h"
#include "runcontrol/dates.h"
#include "runcontrol/filenames.h"
#include "runcontrol/fortfmt.h"

namespace vado {

OutFile& openRunFile(int& unit, std::string_view path, std::string_view base, std::string_view ext,
                     std::string_view status) {
  unit = FINDUNIT(10);
  return openOutput(unit, fullFileName(path, base, ext), status);
}

void putDate(std::string& out, int daynr, int iyear, double t, bool marked) {
  int month = 0, day = 0;
  NRTODA(iyear, daynr, month, day);
  if (marked) {
    out += '*';
    // The asterisk takes one column of the day field, so marked and unmarked dates are equally
    // wide.
    putI(out, day, 2);
  } else {
    putI(out, day, 3);
  }
  out += '/';
  putI(out, month, 2, 2);
  out += '/';
  putI(out, iyear, 4);
  putI(out, std::llround(t), 4);
}

void putDateAgain(std::string& out, const std::string& row) {
  constexpr std::size_t DATE = 11;  // day, month and year of putDate
  // A marked date would carry its asterisk along, so only unmarked rows may be copied from.
  assert(row.size() >= DATE && row[0] != '*');
  out.append(row, 0, DATE);
}

void screen(std::string_view record) {
  if (record.empty()) {
    CONSOLE("");
  } else if (record.front() == '+') {
    // The carriage return goes back to the start of the line, and CONSOLEPUT is used so that the
    // next "+" record can overwrite it.
    std::string line = "\r";
    line.append(record.substr(1));
    CONSOLEPUT(line);
  } else {
    CONSOLE(record.substr(1));
  }
}

}  // namespace vado
