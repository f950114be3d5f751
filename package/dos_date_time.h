#pragma once
// MS-DOS dates and times as entries carry them: date bits 9-15 the year
// since 1980, bits 5-8 the month, bits 0-4 the day; time bits 11-15 the
// hour, 5-10 the minute, 0-4 half the second. Read for the extracted
// files' times, written by our packer and the tests' archive writer.

#include <cstdint>

#include "platform/win_types.h"

namespace qk_zp {

// A calendar value with the fields an MS-DOS date and time hold.
struct CalendarFields {
  int year = 1980;  // four digits
  int month = 1;    // 1 to 12
  int day = 1;      // 1 to 31
  int hour = 0;     // 0 to 23
  int minute = 0;   // 0 to 59
  int second = 0;   // 0 to 59 (60 in a leap second)
};

struct DosDateTime {
  WORD date = 0;
  WORD time = 0;
};

// The fields packed as they are, seconds halved; no field is checked, so
// that a test can write a date that no calendar has.
WORD DosDate(int year, int month, int day);
WORD DosTime(int hour, int minute, int second);

// The MS-DOS date and time of a calendar value, clamped to the range the
// format has: before 1980 becomes 1980-01-01 00:00:00, after 2107
// 2107-12-31 23:59:58; a leap second is kept as 58.
DosDateTime ToDosDateTime(const CalendarFields& value);

// The calendar value taken as UTC, in seconds since 1970-01-01 00:00:00.
// False when the fields do not make a valid calendar value (month 0 or
// above 12, a day the month does not have, hour above 23, minute above 59,
// second above 59): date 0 is such a value.
bool DosDateTimeToSeconds(WORD date, WORD time, std::int64_t& seconds);

}  // namespace qk_zp
