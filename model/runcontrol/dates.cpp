/*
 * Converts between calendar dates and day numbers within a year, counts days between dates and
 * stops the model on dates that cannot exist. The conversions rest on one table of month starts,
 * chosen by the leap rule. Input is checked in two steps: CHECKDATE tests the plain ranges, and
 * checkDayInMonth needs a valid month and the year.
 */
#include "runcontrol/dates.h"

#include <cassert>

#include "runcontrol/fortfmt.h"
#include "runcontrol/refuse.h"
#include "runcontrol/stop.h"
#include "runcontrol/units.h"

namespace vado {

namespace {
// Day number of the first of each month, common years in row 0 and leap years in row 1.
constexpr int MONTHSTART[2][12] = {
    {1, 32, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335},
    {1, 32, 61, 92, 122, 153, 183, 214, 245, 275, 306, 336},
};
}  // namespace

bool isLeap(int year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

int daysInMonth(int year, int month) {
  assert(month >= 1 && month <= 12);
  const int* start = MONTHSTART[isLeap(year) ? 1 : 0];
  // December has no next month in the table, so the day after the year's end stands in: 366 - 335
  // = 31.
  return (month == 12 ? (isLeap(year) ? 367 : 366) : start[month]) - start[month - 1];
}

void checkDayInMonth(int logf, const std::string& filnam, const std::string& where, int day, int month,
                     int year) {
  if (day <= daysInMonth(year, month)) return;
  refuseInput(logf, filnam, where + ": the date " + dateText(day, month, year) + " does not exist");
}

std::string dateText(int day, int month, int year) {
  return fmtI(day, 0) + "-" + fmtI(month, 0) + "-" + fmtI(year, 0);
}

int DATONR(int year, int month, int day) {
  assert(month >= 1 && month <= 12);
  return day + MONTHSTART[isLeap(year) ? 1 : 0][month - 1] - 1;
}

void NRTODA(int year, int daynr, int& month, int& day) {
  const int* start = MONTHSTART[isLeap(year) ? 1 : 0];
  // Walks back from December to the month that has begun: day 60 gives 1 March in 2001 but 29
  // February in 2000.
  month = 12;
  while (month > 1 && daynr < start[month - 1]) --month;
  day = daynr - start[month - 1] + 1;
}

int FROMTO(int daynr1, int year1, int daynr2, int year2) {
  // At most one loop runs. From day 365 of 2000 to day 2 of 2001: 2 - 365 + 366 = 3.
  int days = daynr2 - daynr1;
  for (int y = year1; y < year2; ++y) days += isLeap(y) ? 366 : 365;
  for (int y = year2; y < year1; ++y) days -= isLeap(y) ? 366 : 365;
  return days;
}

void CHECKDATE(int logf, const std::string& filnam, int day, int month, int dayMin) {
  if (month >= 1 && month <= 12 && day >= dayMin && day <= 31) return;
  std::string msg = " Fatal error in file: " + filnam + " , the date with day" + fmtI(day, 10) +
                    " and month" + fmtI(month, 10) + " is not a valid date";
  writeLine(logf, msg);
  STOP("Check log file");
}

}  // namespace vado
