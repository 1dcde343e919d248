/*
 * Turns fatal conditions into ModelStop exceptions, and a caught one into console text, a log line
 * and an exit code.
 */
#include "runcontrol/stop.h"

#include <cstdio>

#include "runcontrol/console.h"
#include "runcontrol/units.h"

namespace vado {

namespace {
int logUnit = -1;
}

void registerLog(int unit) { logUnit = unit; }

void STOP(const std::string& text) { throw ModelStop(text, EXIT_STOPPED); }

void STOPSILENT() { throw ModelStop("", EXIT_STOPPED); }

void READERROR(const std::string& file, int line, const std::string& what) {
  std::string msg = " Read error in file " + file;
  // openInput passes 0 for a file that cannot be opened, and the message then gives no line
  // number.
  if (line > 0) msg += ", line " + std::to_string(line);
  msg += ": cannot read " + what;
  throw ModelStop("", EXIT_READERROR, msg);
}

int finishStop(const ModelStop& stop) {
  if (!stop.detail().empty()) {
    CONSOLE(stop.detail());
    if (logUnit >= 0) writeLine(logUnit, stop.detail());
  }
  if (!stop.text().empty()) CONSOLE(stop.text());
  std::fflush(stdout);
  // Comes after the log record is written, because it closes the log's unit too.
  closeAll();
  return stop.exitCode();
}

int finishUnexpected(const char* what) {
  return finishStop(ModelStop("Internal error: VADO stopped !", EXIT_STOPPED,
                              std::string(" Unexpected failure: ") + what));
}

}  // namespace vado
