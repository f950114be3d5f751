#include "platform/os/name_case.h"

#include <cstdint>

#include "platform/os/unicode_case.h"

namespace os {
namespace {

constexpr wchar_t kFinalSigma = L'\u03C2';
constexpr wchar_t kCapitalSigma = L'\u03A3';

// Beyond the Basic Multilingual Plane, or half of a UTF-16 pair: a 32-bit
// wchar_t holds the one, a 16-bit one the other.
constexpr bool HasNoCaseOfItsOwn(std::uint32_t c) { return c > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF); }

// Windows keeps one upper-case value per UTF-16 unit, so nothing beyond
// U+FFFF changes. A letter whose upper case lowers to another letter (the
// dotless i, the long s, the micro sign, title-case digraphs, the Greek
// symbol variants) is not a case pair there and stays itself; only the final
// sigma joins its capital.
wchar_t UpperCase(wchar_t c) {
  if (c < 0x80) return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
  if (c == kFinalSigma) return kCapitalSigma;
  if (HasNoCaseOfItsOwn(static_cast<std::uint32_t>(c))) return c;
  const wchar_t upper = detail::SimpleUpperCase(c);
  if (upper == c || detail::SimpleLowerCase(upper) != c) return c;
  return upper;
}

}  // namespace

std::wstring_view StoredFileName(std::wstring_view name) {
  while (!name.empty() && (name.back() == L'.' || name.back() == L' ')) name.remove_suffix(1);
  return name;
}

std::wstring FileNameKey(std::wstring_view name) {
  std::wstring key(StoredFileName(name));
  for (wchar_t& c : key) c = UpperCase(c);
  return key;
}

bool IsSameFileName(std::wstring_view a, std::wstring_view b) { return FileNameKey(a) == FileNameKey(b); }

}  // namespace os
