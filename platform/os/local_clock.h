#pragma once
// The clock readings the core uses: the local date and time as calendar
// fields, and the calendar time in whole seconds.

#include <cstdint>

namespace os {

// One reading of the local clock.
struct LocalTime {
  int nYear;    // four digits, e.g. 2024
  int nMonth;   // 1 to 12
  int nDay;     // 1 to 31
  int nHour;    // 0 to 23
  int nMinute;  // 0 to 59
  int nSecond;  // 0 to 59 (60 in a leap second)

  bool operator==(const LocalTime&) const = default;
};

// The local time now, in the time zone of the environment.
LocalTime ReadLocalTime();

// The local time of a calendar time given in seconds since the epoch.
LocalTime LocalTimeAt(std::int64_t seconds);

// Whole seconds since 1970-01-01 00:00:00 UTC.
std::int64_t CalendarTimeSeconds();

}  // namespace os
