#pragma once
// Reading a decimal integer from the start of a text, as the "%d" conversion
// of the wide scanf family does: leading white space is skipped, an optional
// sign and decimal digits are read, and reading stops at the first character
// that is not a digit; the rest of the text is ignored.

#include <string_view>

namespace content {

// True and `value` written when a number was read; false and `value`
// untouched when the text holds none (empty, a letter first, a sign alone).
// A number beyond the 32-bit range saturates at INT_MAX or INT_MIN: the
// platform's conversion leaves that case undefined, and a clamped value keeps
// its sign and cannot wrap round to a small, plausible-looking number.
bool ScanDecimal(std::wstring_view text, int& value);

}  // namespace content
