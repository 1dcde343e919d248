/*
 * Reads a table row by row: nextTableRow moves to a row and puts it back, then tableRecord or
 * rowValues takes that same record and checks its number of values. Callers keep this order and
 * pass the count of rows already read.
 */
#include "runcontrol/tablerow.h"

#include "runcontrol/keyword.h"
#include "runcontrol/refuse.h"
#include "runcontrol/stop.h"

namespace vado {

bool nextTableRow(LineFile& file, int rowsRead, const std::string& what) {
  for (;;) {
    const std::string* rec = file.next();
    if (rec == nullptr) READERROR(file.name(), file.lineNumber(), what + " (end of file)");
    bool blank, comment;
    ANALIN(*rec, blank, comment);
    if (blank) continue;
    if (comment) {
      if (rowsRead == 0) continue;
      return false;
    }
    file.backspace();
    return true;
  }
}

void checkRowLength(std::string_view record, int need, int logf, const std::string& filnam,
                    const std::string& row) {
  const int have = countValues(record);
  // Surplus values pass: with need = 3, a line of 4 is accepted and one of 2 refused.
  if (have >= need) return;
  refuseInput(logf, filnam,
              row + " is short: it holds " + std::to_string(have) + " values on its line, " +
                  std::to_string(need) + " are needed");
}

const std::string& tableRecord(LineFile& file, int need, int logf, const std::string& filnam,
                               const std::string& row) {
  const std::string* rec = file.next();
  // The pointer needs no null test as long as nextTableRow has just put this record back.
  checkRowLength(*rec, need, logf, filnam, row);
  return *rec;
}

ListReader rowValues(LineFile& file, int need, int logf, const std::string& filnam,
                     const std::string& row, const std::string& what) {
  const std::string& record = tableRecord(file, need, logf, filnam, row);
  return ListReader(record, file.name(), file.lineNumber(), what);
}

}  // namespace vado
