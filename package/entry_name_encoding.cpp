/*
 * Turns an entry's stored bytes into text in two steps under one process-wide switch:
 * ConvertEntryName rewrites the bytes, DecodeArchiveText widens them. The switch must not change
 * between the two.
 */
#include "package/entry_name_encoding.h"

#include <algorithm>

#include "platform/os/code_pages.h"
#include "platform/os/text.h"

namespace qk_zp {
namespace {

// Written and read by the main thread only.
int g_nEntryNameEncoding = 0;

constexpr int kEncodingUtf8 = 1;

}  // namespace

void SetEntryNameEncodingValue(int value) { g_nEntryNameEncoding = value; }

int GetEntryNameEncodingValue() { return g_nEntryNameEncoding; }

void ConvertEntryName(std::string& name) {
  if (g_nEntryNameEncoding != kEncodingUtf8) name = os::OemToAnsi(name);
  // Replacing byte by byte is sound for UTF-8, whose multibyte sequences never contain 0x2F.
  std::replace(name.begin(), name.end(), '/', '\\');
}

std::wstring DecodeArchiveText(std::string_view bytes) {
  std::wstring text = g_nEntryNameEncoding == kEncodingUtf8 ? os::FromUtf8(bytes) : os::AnsiToWide(bytes);
  const std::size_t nul = text.find(L'\0');
  if (nul != std::wstring::npos) text.resize(nul);
  return text;
}

std::wstring EscapeControlCharacters(std::wstring_view text) {
  static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
  std::wstring safe;
  safe.reserve(text.size());
  for (const wchar_t c : text) {
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
      safe += L"\\x";
      // Two digits suffice, as every escaped character is below 0xA0: a line feed, 0x0A, gives 0,
      // then A.
      safe += kHex[(c >> 4) & 0xF];
      safe += kHex[c & 0xF];
    } else {
      safe += c;
    }
  }
  return safe;
}

}  // namespace qk_zp
