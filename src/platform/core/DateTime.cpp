/*
 * Converts between tick counts and calendar fields by way of a day number, where day 0 is
 * 0001-01-01. Every split into days rounds down, so ticks before that date still fall on the right
 * day.
 */
#include "platform/core/DateTime.h"

#include <cstdio>

namespace platform {

namespace {

// Days from 0001-01-01 to the given civil date (Howard Hinnant's algorithm, shifted epoch).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February therefore
  // belong to the year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year: 1 March gives 0, and 1 January gives (153 * 10 + 2) / 5 = 306,
  // the days from March to December.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t daysSince1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
  return daysSince1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  // Moves day 0 to 0000-03-01, a net shift of 306. Day 0 becomes 306, which the steps below turn
  // into month index 10, day 1, so January of year 1.
  int64_t z = days - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out leap days before dividing. Day 1460, the leap day closing the fourth
  // year, gives 1459 / 365 = 3 and not 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int>(y + (m <= 2));
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}

// Plain division rounds toward zero, so one tick before day 0 would land on day 0; this gives -1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

// Time fields are summed without a range check, so hour 24 gives midnight of the next day.
DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
  const int64_t days =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return DateTime(days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
                  second * TicksPerSecond + millisecond * TicksPerMillisecond);
}

void DateTime::Civil(int& year, int& month, int& day) const {
  CivilFromDays(FloorDiv(ticks, TicksPerDay), year, month, day);
}

int DateTime::Year() const {
  int y, m, d;
  Civil(y, m, d);
  return y;
}

int DateTime::Month() const {
  int y, m, d;
  Civil(y, m, d);
  return m;
}

int DateTime::Day() const {
  int y, m, d;
  Civil(y, m, d);
  return d;
}

int DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  const int64_t days = FloorDiv(ticks, TicksPerDay);
  // Day 0 gives 1, Monday. The second modulo keeps earlier days in 0 to 6: day -2 gives -1, then
  // 6, Saturday.
  return static_cast<int>(((days + 1) % 7 + 7) % 7);
}

DateTime DateTime::Date() const { return DateTime(FloorDiv(ticks, TicksPerDay) * TicksPerDay); }

std::string DateTime::ToString() const {
  int y, m, d;
  Civil(y, m, d);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, Hour(), Minute(),
                Second());
  return buffer;
}

}  // namespace platform
