#pragma once
// The rules by which an entry's name becomes a name inside the extraction
// directory, shared by the reader and by the tools that predict what it
// will write. Names come from the archive and are untrusted.

#include <string_view>

namespace qk_zp {

inline bool IsNameSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Trailing separators and blanks go, as Windows drops them from a path.
inline std::wstring_view WithoutTrailingSeparators(std::wstring_view text) {
  while (!text.empty() && (IsNameSeparator(text.back()) || text.back() == L' ')) text.remove_suffix(1);
  return text;
}

// A component that names something inside the directory: not empty, not
// the directory itself (".") and not its parent (".."), once its trailing
// separators and blanks are gone.
inline bool IsUsableNameComponent(std::wstring_view component) {
  const std::wstring_view core = WithoutTrailingSeparators(component);
  return !core.empty() && core != L"." && core != L"..";
}

}  // namespace qk_zp
