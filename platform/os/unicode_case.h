#pragma once
// The simple Unicode case mappings of one character, from the system's own
// tables: what the file-name rule (name_case.h) is built on. Each platform
// has its own source for them.

namespace os::detail {

// The character's simple upper (lower) case, or the character itself when
// it has none.
wchar_t SimpleUpperCase(wchar_t c);
wchar_t SimpleLowerCase(wchar_t c);

}  // namespace os::detail
