#pragma once
#include <string>

namespace vado {

// Stops the model on an input that its reader cannot accept although it may
// have passed the range tests (a zero divisor, a table out of order, an
// impossible date or combination): the line
//   " Fatal error in file: FILNAM, WHAT"
// goes to the log and the console, then the stop "Check log file". WHAT names
// the key or the row and the value, for example "KDIF = 0.00 must be above 0".
[[noreturn]] void refuseInput(int logf, const std::string& filnam, const std::string& what);

}  // namespace vado
