#pragma once
// Automation strings (BSTR): wide text with its length stored in front, so it
// may contain NUL characters, and terminated by NUL for convenience. A null
// BSTR is a valid empty string for every function here.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/win_types.h"

using OLECHAR = wchar_t;
using BSTR = OLECHAR*;

// A new string with a copy of `text` up to its terminating NUL; null for null.
BSTR SysAllocString(const OLECHAR* text);
// A new string of `length` characters copied from `text` (uninitialised
// characters when `text` is null). Null when memory runs out.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// Length in characters; 0 for null.
UINT SysStringLen(BSTR text);
// Frees a string from SysAlloc*; nothing for null.
void SysFreeString(BSTR text);

namespace com {
// The text of a BSTR as a wide string (empty for null).
inline std::wstring BstrText(BSTR text) { return std::wstring(text ? text : L"", SysStringLen(text)); }
// A new BSTR holding `text`.
inline BSTR AllocBstr(std::wstring_view text) { return SysAllocStringLen(text.data(), static_cast<UINT>(text.size())); }

// Frees a BSTR when the scope ends, however it ends.
class ScopedBstr {
 public:
  explicit ScopedBstr(BSTR text) : m_text(text) {}
  ~ScopedBstr() { SysFreeString(m_text); }
  ScopedBstr(const ScopedBstr&) = delete;
  ScopedBstr& operator=(const ScopedBstr&) = delete;
  BSTR Get() const { return m_text; }

 private:
  BSTR m_text;
};
}  // namespace com
