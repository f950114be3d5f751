/*
 * Escapes control characters while the text is still wide, and converts to UTF-8 last.
 */
#include "tools/mvktool/reader_text.h"

#include <cstdio>

#include "platform/os/text.h"

namespace mvktool {

std::string PrintableText(const std::wstring& text) {
  std::wstring safe;
  safe.reserve(text.size());
  for (wchar_t c : text) {
    // C1 controls are included because 0x9B alone can start a terminal sequence.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
      wchar_t escaped[8];
      std::swprintf(escaped, 8, L"\\x%02X", static_cast<unsigned>(c));
      safe += escaped;
    } else {
      safe += c;
    }
  }
  return os::ToUtf8(safe);
}

}  // namespace mvktool
