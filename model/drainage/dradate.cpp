/*
 * Turns yearless table dates into running day numbers that the readers can order and interpolate.
 */
#include "drainage/dradate.h"

#include "runcontrol/dates.h"

namespace vado {

int dayIndex(int LOGF, const std::string& filnam, int line, int day, int month, int BDAYNR, int BYEAR,
             int FMAY) {
  CHECKDATE(LOGF, filnam, day, month);
  const int year = month < FMAY ? BYEAR + 1 : BYEAR;
  checkDayInMonth(LOGF, filnam, "line " + std::to_string(line), day, month, year);
  // The base date itself gives 1, matching table lookups at T + 1.0.
  return FROMTO(BDAYNR, BYEAR, DATONR(year, month, day), year) + 1;
}

}  // namespace vado
