#include "platform/os/name_case.h"

#include <locale.h>
#include <wctype.h>

namespace os {
namespace {

// The Unicode case tables of the C library, independent of the locale the
// process runs in (which is "C", ASCII only, unless someone changed it).
locale_t UnicodeLocale() {
  static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return locale;
}

}  // namespace

std::wstring UpcaseName(std::wstring_view name) {
  const locale_t locale = UnicodeLocale();
  std::wstring upper(name);
  for (wchar_t& c : upper) {
    if (locale) {
      c = static_cast<wchar_t>(::towupper_l(static_cast<wint_t>(c), locale));
    } else if (c >= L'a' && c <= L'z') {
      c = static_cast<wchar_t>(c - L'a' + L'A');
    }
  }
  return upper;
}

}  // namespace os
