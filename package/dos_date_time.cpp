/*
 * Unpacks the two 16-bit fields of a DOS timestamp, refuses those that name no real date or time,
 * and counts the seconds since 1970 without any time zone.
 */
#include "package/dos_date_time.h"

namespace qk_zp {
namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the date in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int year, int month, int day) {
  // The year is taken to start in March, which puts the leap day at its end. 1980-01-01 becomes
  // year 1979 with day of year 306, and the result is 3652 days.
  year -= month <= 2 ? 1 : 0;
  const int era = year / 400;
  const int yearOfEra = year - era * 400;
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

}  // namespace

bool DosDateTimeToSeconds(WORD date, WORD time, std::int64_t& seconds) {
  const int year = 1980 + (date >> 9);
  const int month = (date >> 5) & 0x0F;
  const int day = date & 0x1F;
  const int hour = time >> 11;
  const int minute = (time >> 5) & 0x3F;
  const int second = (time & 0x1F) * 2;
  // The month is tested before DaysInMonth uses it as an index.
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
  // Seconds are stored halved, so the field can reach 62; 60 and 62 are refused.
  if (hour > 23 || minute > 59 || second > 59) return false;
  seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  return true;
}

}  // namespace qk_zp
