#pragma once
#include <string>

namespace vado {

// A calendar date as its day number within the year (1 = 1 January) and the year.
struct DAYDATE {
  int daynr = 0;
  int year = 0;
  bool operator==(const DAYDATE&) const = default;
};

// Gregorian leap rule.
bool isLeap(int year);

// Days of `month` (1..12) in `year`.
int daysInMonth(int year, int month);

// Refuses (see refuseInput) a date read from `filnam` whose day exceeds its
// month's length in `year`, such as 31 June or 29 February 2001, which would
// otherwise shift silently to the next month. `where` names the key or the
// row that holds it. Call it after CHECKDATE, once the year is known.
void checkDayInMonth(int logf, const std::string& filnam, const std::string& where, int day, int month,
                     int year);

// A date as messages write it: "29-2-2001".
std::string dateText(int day, int month, int year);

// Day number of (day, month) in `year`; the day is not compared with the
// month's length (31 April is 1 May). The month must lie in 1..12: readers
// check dates from files with CHECKDATE before they call this.
int DATONR(int year, int month, int day);

// Month and day of a day number; a day number above the year's length stays
// in December (day 366 of 2001 is 32 December).
void NRTODA(int year, int daynr, int& month, int& day);

// Days from date 1 to date 2: negative when date 2 is the earlier one.
int FROMTO(int daynr1, int year1, int daynr2, int year2);

// Stops the model when a date read from file `filnam` has a month outside
// 1..12 or a day outside 1..31 (`dayMin` lets a reader accept day 0), after a
// log line naming the file and the date.
void CHECKDATE(int logf, const std::string& filnam, int day, int month, int dayMin = 1);

}  // namespace vado
