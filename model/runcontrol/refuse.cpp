/*
 * Builds a refusal message once and sends it to the log and the console before STOP ends the
 * model, so both hold the same text.
 */
#include "runcontrol/refuse.h"

#include "runcontrol/console.h"
#include "runcontrol/fortfmt.h"
#include "runcontrol/precision.h"
#include "runcontrol/stop.h"
#include "runcontrol/units.h"

namespace vado {

void refuseInput(int logf, const std::string& filnam, const std::string& what) {
  const std::string msg = " Fatal error in file: " + filnam + ", " + what;
  writeLine(logf, msg);
  CONSOLE(msg);
  STOP("Check log file");
}

void refuseUnlessPositive(int logf, const std::string& filnam, const std::string& label, double value,
                          const std::string& when) {
  // 1e-50 is above 0 as a double but rounds to 0 in single precision, so it is refused; so is NaN.
  if (sp(value) > 0.0) return;
  refuseInput(logf, filnam, "the variable " + label + " =" + fmtD(value, 10, 4) + " should be larger than 0" +
                                (when.empty() ? "" : " when " + when));
}

}  // namespace vado
