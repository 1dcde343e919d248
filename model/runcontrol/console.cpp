#include "runcontrol/console.h"

#include <cstdio>

namespace vado {

void CONSOLE(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

void CONSOLEPUT(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace vado
