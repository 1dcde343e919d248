#pragma once
// Runs the model on the example of De Bilt in a scratch folder, with some of
// its files replaced by files that an editor wrote: the model's own readers
// decide whether they are accepted.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "common/tempdir.h"

namespace soiltest {

struct RunResult {
  int code = -1;
  std::string console;
};

// replacements: file name in the example folder -> content.
inline RunResult RunExample(const std::map<std::string, std::string>& replacements) {
  namespace fs = std::filesystem;
  TempDir dir;
  const fs::path examples = fs::path(VADO_SOURCE_DIR) / "examples";
  for (const auto& e : fs::directory_iterator(examples / "debilt"))
    fs::copy_file(e.path(), dir.path() / e.path().filename());
  for (const auto& e : fs::directory_iterator(examples / "weather"))
    if (e.path().filename().string().rfind("ST260.", 0) == 0)
      fs::copy_file(e.path(), dir.path() / e.path().filename());
  for (const auto& [name, text] : replacements) dir.write(name, text);
  const std::string command = "cd '" + dir.path().string() + "' && '" + VADO_BINARY + "' > console.txt 2>&1";
  const int status = std::system(command.c_str());
  RunResult r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.console = dir.read("console.txt") + dir.read("VADO207d.LOG");
  return r;
}

}  // namespace soiltest
