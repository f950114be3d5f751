#include "content/decimal_text.h"

#include <climits>
#include <cstdint>

namespace content {
namespace {

// White space as the scanf family skips it in the "C" locale.
bool IsScanSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

}  // namespace

bool ScanDecimal(std::wstring_view text, int& value) {
  std::size_t i = 0;
  while (i < text.size() && IsScanSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
    negative = text[i] == L'-';
    ++i;
  }
  if (i == text.size() || !IsDigit(text[i])) return false;

  // The magnitude is kept within INT_MAX + 1 (the size of INT_MIN), so it
  // never overflows however many digits follow.
  const std::int64_t limit = static_cast<std::int64_t>(INT_MAX) + (negative ? 1 : 0);
  std::int64_t magnitude = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    magnitude = magnitude * 10 + (text[i] - L'0');
    if (magnitude > limit) magnitude = limit;
  }
  value = static_cast<int>(negative ? -magnitude : magnitude);
  return true;
}

}  // namespace content
