#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "common/tempdir.h"
#include "runcontrol/dates.h"
#include "runcontrol/state.h"
#include "runcontrol/stop.h"
#include "runcontrol/units.h"

// Running the crop routines as the main program does: the log open and
// registered, a model stop caught.
namespace croptest {

constexpr int LOG = 90;

struct Outcome {
  int code;             // 0 when the body returned, else the stop's exit code
  std::string console;  // what was printed
  std::string log;      // what the log holds
};

inline Outcome run(const TempDir& dir, const std::function<void()>& body) {
  vado::openOutput(LOG, dir.file("VADO207d.LOG"), "UNKNOWN");
  vado::registerLog(LOG);
  testing::internal::CaptureStdout();
  int code = vado::runProtected(body);
  std::string console = testing::internal::GetCapturedStdout();
  vado::registerLog(-1);
  vado::closeAll();
  return {code, console, dir.read("VADO207d.LOG")};
}

// A fixture of tests/crop/data.
inline std::string fixture(const std::string& name) {
  std::ifstream in(std::string(VADO_SOURCE_DIR) + "/tests/crop/data/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// `text` with the first occurrence of `from` replaced by `to`.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The state of run 1 in the full pass with crop files in `dir`: crop
// position 1 uses CROP.CRP and ends by force on 31 December 2001, the run's
// output files are named RESULT, the soil allows 100 cm of roots.
inline std::unique_ptr<vado::VadoState> state(const TempDir& dir) {
  auto s = std::make_unique<vado::VadoState>();
  s->runset.PATH = dir.folder();
  s->runset.SUBRUNS[1].OUTFIL = "RESULT  ";
  s->outset.LOGF = LOG;
  s->clock.IRUN = 1;
  s->clock.IPASS = 2;
  s->clock.IYEAR = 2001;
  s->clock.DAYNR = 100;
  for (int k = 1; k <= 3; ++k) {
    s->cropcal.CRPFIL(k, 1) = "CROP    ";
    s->cropcal.ENDCROP(k, 1) = {365, 2001};
    s->cropcal.CROPTYPE[1][k] = 1;
  }
  s->cropcal.ICROP = 1;
  s->cropcal.CROPSTAT = 2;
  s->cropcal.DAYCRP = 1;
  s->profil.RDS = 100;
  return s;
}

}  // namespace croptest
