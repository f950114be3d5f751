/*
 * Runs content::ScanDecimal over a table of wide strings, checking both its return value and the
 * int it fills in. The scan skips leading ASCII white space, takes one optional sign and the
 * digits directly after it, and ignores the rest, so "12 34" gives 12.
 */
#include "content/decimal_text.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct Case {
  const wchar_t* text;
  bool read;
  int value;  // expected; the field starts at 720
};

TEST(ScanDecimal, ReadsAsTheScanfDecimalConversion) {
  const Case cases[] = {
      {L"800", true, 800},
      {L" 800", true, 800},
      {L"\t\n\v\f\r 800", true, 800},
      {L"800px", true, 800},
      {L"6.0", true, 6},
      {L"-5", true, -5},
      {L"+7", true, 7},
      {L"-0", true, 0},
      {L"0042", true, 42},
      {L"12 34", true, 12},
      {L"2147483647", true, INT_MAX},
      {L"-2147483648", true, INT_MIN},
      {L"2147483648", true, INT_MAX},  // saturates instead of wrapping
      {L"4294967302", true, INT_MAX},  // would wrap round to 6
      {L"-99999999999999999999999", true, INT_MIN},
      {L"", false, 720},
      {L"   ", false, 720},
      {L"px800", false, 720},
      {L"-", false, 720},
      {L"- 5", false, 720},
      {L"+-5", false, 720},
      {L".5", false, 720},
      {L"\u0663", false, 720},  // only ASCII digits are digits here
      {L"\u00A0"
       L"5",
       false, 720},  // no-break space is not skipped
  };
  for (const Case& c : cases) {
    // Set afresh for each row: a rejected text must leave 720 in place, so a scan that zeroed its
    // output on failure would not pass.
    int value = 720;
    EXPECT_EQ(content::ScanDecimal(c.text, value), c.read) << testing::PrintToString(std::wstring(c.text));
    EXPECT_EQ(value, c.value) << testing::PrintToString(std::wstring(c.text));
  }
}

}  // namespace
