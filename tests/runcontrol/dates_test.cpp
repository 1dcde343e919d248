/*
 * Checks the conversions between day number and calendar date, the day count between two dates and
 * the checks that refuse impossible dates. The conversions are compared with std::chrono day by
 * day over 3000 years, then shown on single dates around leap years. The refusal tests expect a
 * ModelStop and look at its text, and for one check also at the message on the console.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <tuple>

#include "runcontrol/dates.h"
#include "runcontrol/stop.h"

using namespace vado;

TEST(Dates, AgreeWithCalendarArithmeticForEveryDayOfYears1To3000) {
  using namespace std::chrono;
  for (int y = 1; y <= 3000; ++y) {
    sys_days jan1 = year{y} / January / 1;
    sys_days next = year{y + 1} / January / 1;
    int length = (next - jan1).count();
    ASSERT_EQ(DATONR(y, 12, 31), length) << y;
    for (sys_days d = jan1; d < next; d += days{1}) {
      year_month_day ymd{d};
      // Day numbers start at 1, so 1 January has difference 0 and number 1.
      int daynr = (d - jan1).count() + 1;
      // A chrono month converts explicitly to unsigned only, hence the two casts.
      int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
      int dd = static_cast<int>(static_cast<unsigned>(ymd.day()));
      ASSERT_EQ(DATONR(y, m, dd), daynr);
      int month, day;
      NRTODA(y, daynr, month, day);
      ASSERT_EQ(month, m);
      ASSERT_EQ(day, dd);
      // True on the last day of each month, where the day itself is the month's length.
      if (ymd.day() == year_month_day_last{ymd.year(), month_day_last{ymd.month()}}.day()) {
        ASSERT_EQ(daysInMonth(y, m), dd) << y << "-" << m;
      }
    }
    if (y < 3000) {
      ASSERT_EQ(FROMTO(1, y, 1, y + 1), length);
      // Swapping the two dates must only change the sign.
      ASSERT_EQ(FROMTO(1, y + 1, 1, y), -length);
    }
  }
  // Across many years against the calendar's own day count.
  sys_days a = year{1903} / March / 7, b = year{2417} / November / 30;
  EXPECT_EQ(FROMTO(DATONR(1903, 3, 7), 1903, DATONR(2417, 11, 30), 2417), (b - a).count());
  EXPECT_EQ(FROMTO(DATONR(2417, 11, 30), 2417, DATONR(1903, 3, 7), 1903), -(b - a).count());
}

TEST(Dates, ExamplesOfTheRules) {
  EXPECT_EQ(DATONR(2001, 3, 1), 60);
  EXPECT_EQ(DATONR(1900, 3, 1), 60);
  // 2000 is divisible by 400 and so a leap year, while 1900 above is not: 31 + 29 + 1 = 61.
  EXPECT_EQ(DATONR(2000, 3, 1), 61);
  EXPECT_EQ(DATONR(2004, 3, 1), 61);
  EXPECT_EQ(DATONR(2000, 12, 31), 366);
  // A day past the end of its month is not refused here but counted on: 90 days to the end of
  // March plus 31.
  EXPECT_EQ(DATONR(2001, 4, 31), 121);  // 31 April is 1 May
  int m, d;
  NRTODA(2001, 60, m, d);
  // Month and day packed into one number, so 301 is 1 March.
  EXPECT_EQ(m * 100 + d, 301);
  NRTODA(2004, 60, m, d);
  EXPECT_EQ(m * 100 + d, 229);
  NRTODA(2001, 366, m, d);
  // Day 366 of a common year stays in December and comes out as day 32.
  EXPECT_EQ(m * 100 + d, 1232);
  EXPECT_EQ(FROMTO(365, 2001, 1, 2002), 1);
  EXPECT_EQ(FROMTO(1, 2000, 1, 2001), 366);
  EXPECT_EQ(FROMTO(100, 2001, 50, 2001), -50);
}

TEST(Dates, ADayBeyondItsMonthIsRefusedNamingFileRowAndDate) {
  EXPECT_NO_THROW(checkDayInMonth(-1, "X.IRG", "row 3", 29, 2, 2000));
  EXPECT_NO_THROW(checkDayInMonth(-1, "X.IRG", "row 3", 30, 6, 2001));
  // The first element is written out as a tuple to fix the type of the list; the bare braces after
  // it cannot be deduced.
  for (auto [day, month, year] : {std::tuple{29, 2, 2001}, {31, 6, 2001}, {30, 2, 2000}, {29, 2, 1900}}) {
    testing::internal::CaptureStdout();
    try {
      checkDayInMonth(-1, "X.IRG", "row 3", day, month, year);
      ADD_FAILURE() << day << " " << month << " " << year;
    } catch (const ModelStop& s) {
      // The stop carries only this short text. The file, row and date are in the message printed
      // before it.
      EXPECT_EQ(s.text(), "Check log file");
    }
    std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(console, " Fatal error in file: X.IRG, row 3: the date " + std::to_string(day) + "-" +
                           std::to_string(month) + "-" + std::to_string(year) + " does not exist\n");
  }
}

TEST(Dates, CheckDateStopsOnImpossibleMonthOrDay) {
  EXPECT_NO_THROW(CHECKDATE(-1, "X.BBC       ", 31, 12));
  // The last argument lowers the smallest day allowed to 0. Without it day 0 is refused, as in the
  // list below.
  EXPECT_NO_THROW(CHECKDATE(-1, "VADO.KEY    ", 0, 1, 0));
  for (auto [day, month] : {std::pair{1, 0}, {1, 13}, {0, 5}, {32, 1}}) {
    try {
      CHECKDATE(-1, "X.BBC       ", day, month);
      ADD_FAILURE() << day << " " << month;
    } catch (const ModelStop& s) {
      EXPECT_EQ(s.text(), "Check log file");
      EXPECT_EQ(s.exitCode(), EXIT_STOPPED);
    }
  }
}
