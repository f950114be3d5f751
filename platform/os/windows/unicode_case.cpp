#include "platform/os/unicode_case.h"

#include "platform/os/windows/windows_api.h"

namespace os::detail {
namespace {

wchar_t Mapped(wchar_t c, DWORD flags) {
  wchar_t out = c;
  if (::LCMapStringEx(LOCALE_NAME_INVARIANT, flags, &c, 1, &out, 1, nullptr, nullptr, 0) != 1) return c;
  return out;
}

}  // namespace

// The system's own tables, in no language's special form.
wchar_t SimpleUpperCase(wchar_t c) { return Mapped(c, LCMAP_UPPERCASE); }
wchar_t SimpleLowerCase(wchar_t c) { return Mapped(c, LCMAP_LOWERCASE); }

}  // namespace os::detail
