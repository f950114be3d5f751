#include "platform/os/unicode_case.h"

#include <locale.h>
#include <wctype.h>

namespace os::detail {
namespace {

// The Unicode case tables of the C library, independent of the locale the
// process runs in (which is "C", ASCII only, unless someone changed it).
// Loaded at the first letter beyond ASCII: most packages never need it.
locale_t UnicodeLocale() {
  static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

}  // namespace

wchar_t SimpleUpperCase(wchar_t c) {
  const locale_t locale = UnicodeLocale();
  return locale ? static_cast<wchar_t>(::towupper_l(static_cast<wint_t>(c), locale)) : c;
}

wchar_t SimpleLowerCase(wchar_t c) {
  const locale_t locale = UnicodeLocale();
  return locale ? static_cast<wchar_t>(::towlower_l(static_cast<wint_t>(c), locale)) : c;
}

}  // namespace os::detail
