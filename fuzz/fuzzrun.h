#pragma once
// The frame of every fuzz target: a reader reads its file by name, so each
// input is written to a file in a scratch folder of the process (on /dev/shm
// where it exists), which is the current folder during the reader's call, as
// VADO.KEY's folder is for the model. Each run opens the log as the main program does, runs the
// reader and closes every unit afterwards.
//
// A model stop (ModelStop: a stop with the reader's message, or a read
// error that no reader guards) is a normal outcome. Anything else is a
// finding: a crash, a sanitizer report, a hang (libFuzzer's -timeout), an
// exception of another kind escaping the reader, a reader that returns and
// leaves a file open, or one that hands on a real that is not finite.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runcontrol/stop.h"
#include "runcontrol/units.h"
#include "scratch.h"

namespace fuzzrun {

constexpr int LOG = 90;  // the log's unit, as the main program opens it

using fuzzscratch::scratch;
using fuzzscratch::writeFile;

// The scratch folder as the data folder PATH of the key file.
inline std::string folder() { return scratch().string() + "/"; }

inline void prepare() { fuzzscratch::make("vado-fuzz-"); }

[[noreturn]] inline void finding(const char* what) {
  std::fprintf(stderr, "vado fuzz finding: %s\n", what);
  std::abort();
}

// What a reader hands on must be a number: a NaN or an infinity that bad
// input slips through would spoil the simulation without a word.
inline void finite(double x, const char* what) {
  if (!std::isfinite(x)) {
    std::fprintf(stderr, "vado fuzz finding: %s is not finite\n", what);
    std::abort();
  }
}

// Runs one reader call with the log open, in the scratch folder as the
// current folder (only there: libFuzzer's own paths stay as given).
template <class Body>
void run(Body&& body) {
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(scratch());
  vado::openOutput(LOG, "VADO207d.LOG", "UNKNOWN");
  vado::registerLog(LOG);
  bool returned = false;
  try {
    body();
    returned = true;
  } catch (const vado::ModelStop&) {
    // the reader stopped the model with its message: a normal outcome
  }
  if (returned) {
    for (int u = 0; u < vado::MAXUNIT; ++u) {
      if (u != LOG && vado::isOpen(u)) finding("a reader returned with a file left open");
    }
  }
  vado::registerLog(-1);
  vado::closeAll();
  std::filesystem::current_path(here);
}

}  // namespace fuzzrun

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzrun::prepare();
  return 0;
}
