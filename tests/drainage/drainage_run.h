#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runcontrol/stop.h"

// Running drainage routines as the model does, with its stop protocol.
namespace drainagetest {

// Runs `body` with the console captured; returns the exit code (0 when it
// returned) and what it printed.
inline int run(const std::function<void()>& body, std::string& console) {
  testing::internal::CaptureStdout();
  const int code = vado::runProtected(body);
  console = testing::internal::GetCapturedStdout();
  return code;
}

// `body` stops the model, its console ending with the line `text`.
inline void expectStop(const std::function<void()>& body, const std::string& text) {
  std::string console;
  EXPECT_EQ(run(body, console), vado::EXIT_STOPPED) << text;
  const std::string tail = text + "\n";
  EXPECT_TRUE(console.size() >= tail.size() && console.compare(console.size() - tail.size(), tail.size(), tail) == 0)
      << "expected the stop \"" << text << "\", the console shows:\n" << console;
}

}  // namespace drainagetest

#include <fstream>
#include <sstream>

#include "common/tempdir.h"
#include "drainage/rddre.h"
#include "runcontrol/reader_run.h"

namespace drainagetest {

inline std::string fixture(const std::string& name) {
  std::ifstream in(std::string(VADO_SOURCE_DIR) + "/tests/drainage/data/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A surface water system read from the extended drainage file `text` at T,
// for a column of twenty compartments of 10 cm.
struct System {
  vado::DRESET dre;
  vado::DRAFLX dra;
  double WLS = 0, RSRO = 0, WSTINI = 0;

  explicit System(const std::string& text, double T = 0.0) {
    TempDir dir;
    dir.write("SYSTEM.DRE", text);
    vado::Arr<double, vado::MACP> dz;
    for (int i = 1; i <= 20; ++i) dz[i] = 10.0;
    readertest::Outcome o = readertest::runReader(dir, [&] {
      vado::RDDRE("SYSTEM", dir.folder(), 1, 2001, 1, T, 20, dz, readertest::LOG, dre, dra, WLS, RSRO, WSTINI);
    });
    EXPECT_EQ(o.code, 0) << o.console;
    dra.NRLEVS = dra.NRSRF;
  }
};

}  // namespace drainagetest
