#include "platform/os/name_case.h"

#include <locale.h>
#include <wctype.h>

namespace os {
namespace {

constexpr wchar_t kFinalSigma = L'\u03C2';
constexpr wchar_t kCapitalSigma = L'\u03A3';

// The Unicode case tables of the C library, independent of the locale the
// process runs in (which is "C", ASCII only, unless someone changed it).
locale_t UnicodeLocale() {
  static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

// Windows keeps one upper-case value per UTF-16 unit, so nothing beyond
// U+FFFF changes. A letter whose upper case lowers to another letter (the
// dotless i, the long s, the micro sign, title-case digraphs, the Greek
// symbol variants) is not a case pair there and stays itself; only the final
// sigma joins its capital.
wchar_t UpperCase(wchar_t c) {
  if (c < 0x80) return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
  if (c == kFinalSigma) return kCapitalSigma;
  if (static_cast<unsigned long>(c) > 0xFFFF) return c;
  // Loaded at the first letter beyond ASCII: most packages never need it.
  const locale_t locale = UnicodeLocale();
  if (!locale) return c;
  const auto upper = static_cast<wchar_t>(::towupper_l(static_cast<wint_t>(c), locale));
  if (upper == c || static_cast<wchar_t>(::towlower_l(static_cast<wint_t>(upper), locale)) != c) return c;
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
