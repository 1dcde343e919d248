#pragma once
#include <string>

namespace vado {

// The day index of a date (day, month) read from a drainage file: days from
// the run's base date (BDAYNR, BYEAR) + 1, the date taken in the base year when
// its month is at least FMAY, else in the year after. The date is checked
// first, also against its month's length in that year (a stop naming the
// file `filnam`, the line `line` of the row and the date).
int dayIndex(int LOGF, const std::string& filnam, int line, int day, int month, int BDAYNR, int BYEAR,
             int FMAY);

}  // namespace vado
