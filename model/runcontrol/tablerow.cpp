#include "runcontrol/tablerow.h"

#include "runcontrol/keyword.h"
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

}  // namespace vado
