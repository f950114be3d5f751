#include "platform/os/local_clock.h"

#include <time.h>

namespace os {

LocalTime ReadLocalTime() {
  const time_t now = ::time(nullptr);
  struct tm fields = {};
  ::localtime_r(&now, &fields);
  return LocalTime{fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                   fields.tm_hour,        fields.tm_min,     fields.tm_sec};
}

std::int64_t CalendarTimeSeconds() { return static_cast<std::int64_t>(::time(nullptr)); }

}  // namespace os
