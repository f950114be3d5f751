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
  // The year is counted from March, which puts the leap day last. 1980-01-01 becomes year 1979,
  // era 4, year of era 379 and day of year 306; that is 584388 + 138732 - 719468 = 3652 days.
  year -= month <= 2 ? 1 : 0;
  const int era = year / 400;
  const int yearOfEra = year - era * 400;
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

// The bit fields of the date and the time.
constexpr int kYearShift = 9, kMonthShift = 5, kMonthMask = 0x0F, kDayMask = 0x1F;
constexpr int kHourShift = 11, kMinuteShift = 5, kMinuteMask = 0x3F, kHalfSecondMask = 0x1F;
constexpr int kFirstYear = 1980;
constexpr int kLastYear = kFirstYear + 127;

}  // namespace

WORD DosDate(int year, int month, int day) {
  return static_cast<WORD>(((year - kFirstYear) << kYearShift) | (month << kMonthShift) | day);
}

WORD DosTime(int hour, int minute, int second) {
  return static_cast<WORD>((hour << kHourShift) | (minute << kMinuteShift) | (second / 2));
}

DosDateTime ToDosDateTime(const CalendarFields& value) {
  CalendarFields t = value;
  if (t.year < kFirstYear) t = {kFirstYear, 1, 1, 0, 0, 0};
  if (t.year > kLastYear) t = {kLastYear, 12, 31, 23, 59, 58};
  // A second of 60 would be stored as 30, which DosDateTimeToSeconds reads as 60 and refuses; 59
  // is stored as 29 and reads back as 58.
  return {DosDate(t.year, t.month, t.day), DosTime(t.hour, t.minute, t.second > 59 ? 59 : t.second)};
}

bool DosDateTimeToSeconds(WORD date, WORD time, std::int64_t& seconds) {
  const int year = kFirstYear + (date >> kYearShift);
  const int month = (date >> kMonthShift) & kMonthMask;
  const int day = date & kDayMask;
  const int hour = time >> kHourShift;
  const int minute = (time >> kMinuteShift) & kMinuteMask;
  const int second = (time & kHalfSecondMask) * 2;
  // The month is tested first because DaysInMonth uses it as an index.
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
  if (hour > 23 || minute > 59 || second > 59) return false;
  seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  return true;
}

}  // namespace qk_zp
