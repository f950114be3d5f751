/*
 * Reads the system clock and breaks a count of seconds into local calendar fields.
 */
#include "platform/os/local_clock.h"

#include <time.h>

namespace os {

LocalTime ReadLocalTime() { return LocalTimeAt(static_cast<std::int64_t>(::time(nullptr))); }

LocalTime LocalTimeAt(std::int64_t seconds) {
  const auto when = static_cast<time_t>(seconds);
  struct tm fields = {};
  ::localtime_r(&when, &fields);
  // struct tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  return LocalTime{fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                   fields.tm_hour,        fields.tm_min,     fields.tm_sec};
}

std::int64_t CalendarTimeSeconds() { return static_cast<std::int64_t>(::time(nullptr)); }

}  // namespace os
