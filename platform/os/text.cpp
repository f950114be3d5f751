#include "platform/os/text.h"

#include <cstdint>

namespace os {
namespace {

constexpr std::uint32_t kEscapeBase = 0xDC00;  // a kept byte b (0x80 to 0xFF) is U+DC00 + b

bool IsEscapedByte(std::uint32_t c) { return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF; }

std::string Encode(std::wstring_view text, bool keepEscapedBytes) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    auto c = static_cast<std::uint32_t>(wc);  // NOLINT(bugprone-signed-char-misuse): wchar_t is 32 bits
    if (keepEscapedBytes && IsEscapedByte(c)) {
      out += static_cast<char>(c - kEscapeBase);
      continue;
    }
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::wstring Decode(std::string_view bytes, bool keepInvalidBytes) {
  std::wstring out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    auto b0 = static_cast<unsigned char>(bytes[i]);
    if (b0 < 0x80) {
      out += static_cast<wchar_t>(b0);
      ++i;
      continue;
    }
    std::size_t length = 0;
    std::uint32_t c = 0, minimum = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      length = 2;
      c = b0 & 0x1F;
      minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      length = 3;
      c = b0 & 0x0F;
      minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      length = 4;
      c = b0 & 0x07;
      minimum = 0x10000;
    }
    bool valid = length != 0 && i + length <= bytes.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      auto b = static_cast<unsigned char>(bytes[i + k]);
      if ((b & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (b & 0x3F);
    }
    if (valid && (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) valid = false;
    if (valid) {
      out += static_cast<wchar_t>(c);
      i += length;
    } else {
      out += keepInvalidBytes ? static_cast<wchar_t>(kEscapeBase + b0) : L'\uFFFD';
      ++i;
    }
  }
  return out;
}

}  // namespace

std::string ToUtf8(std::wstring_view text) { return Encode(text, false); }
std::wstring FromUtf8(std::string_view bytes) { return Decode(bytes, false); }
std::string ToNativeName(std::wstring_view text) { return Encode(text, true); }
std::wstring FromNativeName(std::string_view bytes) { return Decode(bytes, true); }

}  // namespace os
