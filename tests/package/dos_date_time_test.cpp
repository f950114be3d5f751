// MS-DOS dates and times both ways: what our writers put in an entry is
// read back as the same calendar value (to the even second), and a value
// outside the format's range is clamped to its nearest end.

#include "package/dos_date_time.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace qk_zp {
namespace {

struct DosCase {
  const char* label;
  CalendarFields value;
  std::int64_t utcSeconds;  // what the reader makes of the written fields
};

TEST(DosDateTime, WrittenValuesReadBackAsTheirCalendarValue) {
  const DosCase cases[] = {
      {"first day of the format", {1980, 1, 1, 0, 0, 0}, 315532800},
      {"leap day, last even second", {2024, 2, 29, 23, 59, 58}, 1709251198},
      {"odd second halved", {2001, 2, 3, 4, 5, 7}, 981173106},
      {"leap second kept as 58", {2016, 12, 31, 23, 59, 60}, 1483228798},
      {"before 1980: its first moment", {1975, 6, 1, 12, 0, 0}, 315532800},
      {"after 2107: its last even second", {2150, 1, 1, 0, 0, 0}, 4354819198},
  };
  for (const DosCase& c : cases) {
    const DosDateTime dos = ToDosDateTime(c.value);
    std::int64_t seconds = 0;
    ASSERT_TRUE(DosDateTimeToSeconds(dos.date, dos.time, seconds)) << c.label;
    EXPECT_EQ(seconds, c.utcSeconds) << c.label;
  }
}

TEST(DosDateTime, FieldsArePackedAsTheFormatHasThem) {
  EXPECT_EQ(DosDate(1980, 1, 1), 0x0021);
  EXPECT_EQ(DosDate(2107, 12, 31), 0xFF9F);
  EXPECT_EQ(DosTime(23, 59, 58), 0xBF7D);
  const DosDateTime dos = ToDosDateTime({2001, 2, 3, 4, 5, 6});
  EXPECT_EQ(dos.date, DosDate(2001, 2, 3));
  EXPECT_EQ(dos.time, DosTime(4, 5, 6));
}

TEST(DosDateTime, FieldsOfNoCalendarValueGiveNoTime) {
  std::int64_t seconds = -1;
  EXPECT_FALSE(DosDateTimeToSeconds(0, 0, seconds));                     // day 0
  EXPECT_FALSE(DosDateTimeToSeconds(DosDate(2023, 2, 29), 0, seconds));  // no such day
  EXPECT_FALSE(DosDateTimeToSeconds(DosDate(2023, 13, 1), 0, seconds));  // month 13
  EXPECT_FALSE(DosDateTimeToSeconds(DosDate(2023, 1, 1), DosTime(24, 0, 0), seconds));
  EXPECT_FALSE(DosDateTimeToSeconds(DosDate(2023, 1, 1), DosTime(0, 60, 0), seconds));
  EXPECT_EQ(seconds, -1);
}

}  // namespace
}  // namespace qk_zp
