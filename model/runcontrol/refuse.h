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

// Refuses the key LABEL unless its value, which a formula divides by, is
// above 0: "the variable LABEL =VALUE should be larger than 0", followed by
// " when WHEN" where the key is used under a switch only. Like the range
// bounds the value is judged in single precision, where a value too small to
// hold is 0.
void refuseUnlessPositive(int logf, const std::string& filnam, const std::string& label, double value,
                          const std::string& when = "");

}  // namespace vado
