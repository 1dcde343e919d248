#include "runcontrol/console.h"

#include <cstdio>

namespace vado {

namespace {
// A progress line written without its line end; the next full line ends it
// first, so that nothing is printed over it.
bool pending = false;
}  // namespace

void CONSOLE(std::string_view line) {
  if (pending) {
    std::fputc('\n', stdout);
    pending = false;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

void CONSOLEPUT(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  pending = !text.empty() && text.back() != '\n';
}

}  // namespace vado
