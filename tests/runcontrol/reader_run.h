#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "common/tempdir.h"
#include "runcontrol/stop.h"
#include "runcontrol/units.h"

// Running the input readers as the main program does: in a current folder of
// their own, with the log open and registered.
namespace readertest {

constexpr int LOG = 90;

struct Outcome {
  int code;             // 0 when the reader returned
  std::string console;  // what was printed
  std::string log;      // what the log holds
};

// Runs `body` with `dir` as the current folder and the log on unit LOG. A
// reader that returns has closed its file: only the log is still open.
inline Outcome runReader(const TempDir& dir, const std::function<void()>& body) {
  InFolder here(dir.path());
  vado::openOutput(LOG, "VADO207d.LOG", "UNKNOWN");
  vado::registerLog(LOG);
  testing::internal::CaptureStdout();
  int code = vado::runProtected([&] {
    body();
    for (int u = 0; u < vado::MAXUNIT; ++u) {
      if (u == LOG) continue;
      EXPECT_FALSE(vado::isOpen(u)) << "unit " << u << " left open";
    }
  });
  std::string console = testing::internal::GetCapturedStdout();
  vado::registerLog(-1);
  vado::closeAll();
  return {code, console, dir.read("VADO207d.LOG")};
}

// A fixture of tests/runcontrol/data.
inline std::string fixture(const std::string& name) {
  std::ifstream in(std::string(VADO_SOURCE_DIR) + "/tests/runcontrol/data/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// `text` with the first line that begins with `key` (a whole word, after
// leading blanks) replaced by `lines` (none,
// one or several lines, each ending with a line end).
inline std::string withLine(const std::string& text, const std::string& key, const std::string& lines) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    end = end == std::string::npos ? text.size() : end + 1;
    std::size_t first = text.find_first_not_of(' ', pos);
    if (first < end && text.compare(first, key.size(), key) == 0) {
      unsigned char after = static_cast<unsigned char>(text[first + key.size()]);
      if (!std::isalnum(after) && after != '_') return text.substr(0, pos) + lines + text.substr(end);
    }
    pos = end;
  }
  ADD_FAILURE() << "no line " << key;
  return text;
}

}  // namespace readertest
