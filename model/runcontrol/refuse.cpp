#include "runcontrol/refuse.h"

#include "runcontrol/console.h"
#include "runcontrol/stop.h"
#include "runcontrol/units.h"

namespace vado {

void refuseInput(int logf, const std::string& filnam, const std::string& what) {
  const std::string msg = " Fatal error in file: " + filnam + ", " + what;
  writeLine(logf, msg);
  CONSOLE(msg);
  STOP("Check log file");
}

}  // namespace vado
