#pragma once
// MS-DOS dates and times as entries carry them: date bits 9-15 the year
// since 1980, bits 5-8 the month, bits 0-4 the day; time bits 11-15 the
// hour, 5-10 the minute, 0-4 half the second.

#include <cstdint>

#include "platform/win_types.h"

namespace qk_zp {

// The calendar value taken as UTC, in seconds since 1970-01-01 00:00:00.
// False when the fields do not make a valid calendar value (month 0 or
// above 12, a day the month does not have, hour above 23, minute above 59,
// second above 59): date 0 is such a value.
bool DosDateTimeToSeconds(WORD date, WORD time, std::int64_t& seconds);

}  // namespace qk_zp
