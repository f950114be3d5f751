/*
 * Reads the clock as local calendar fields or as whole seconds since 1970 UTC, and converts such
 * seconds to local fields.
 */
#include "platform/os/local_clock.h"

#include "platform/os/windows/windows_api.h"

namespace os {
namespace {

LocalTime FromSystemTime(const SYSTEMTIME& t) {
  return LocalTime{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

}  // namespace

LocalTime ReadLocalTime() {
  SYSTEMTIME now;
  ::GetLocalTime(&now);
  return FromSystemTime(now);
}

LocalTime LocalTimeAt(std::int64_t seconds) {
  const FILETIME utc = windows::FileTimeOfSeconds(seconds);
  SYSTEMTIME universal;
  SYSTEMTIME local;
  // The null zone means the machine's current one; if either conversion fails, the caller gets the
  // 1970 fields below, not an error.
  if (!::FileTimeToSystemTime(&utc, &universal) || !::SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) {
    return LocalTime{1970, 1, 1, 0, 0, 0};
  }
  return FromSystemTime(local);
}

std::int64_t CalendarTimeSeconds() {
  FILETIME now;
  ::GetSystemTimeAsFileTime(&now);
  const std::int64_t ticks =
      static_cast<std::int64_t>((static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
  // Ticks are 100 ns: 15000000 past the epoch gives 1.
  return (ticks - windows::kFileTimeOfEpoch) / 10000000LL;
}

}  // namespace os
