#pragma once
#include <string_view>

namespace vado {

// One line on the console (standard output).
void CONSOLE(std::string_view line);

// Text on the console without a line end (the overwriting progress line).
void CONSOLEPUT(std::string_view text);

}  // namespace vado
