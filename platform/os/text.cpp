#include "platform/os/text.h"

#include <cstdint>
#include <filesystem>
#include <type_traits>

namespace os {
namespace {

// Wide text is UTF-16 where wchar_t has 16 bits (Windows) and UTF-32 where
// it has 32 (Linux).
constexpr bool kUtf16 = sizeof(wchar_t) == 2;
// The file system's names are wide text on Windows and bytes elsewhere.
constexpr bool kWideNames = std::is_same_v<std::filesystem::path::value_type, wchar_t>;

constexpr std::uint32_t kEscapeBase = 0xDC00;  // a kept byte b (0x80 to 0xFF) is U+DC00 + b

bool IsSurrogate(std::uint32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool IsEscapedByte(std::uint32_t c) { return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF; }

// The code point at text[i], a UTF-16 pair read as one; `i` moves past it.
// A surrogate without its partner stays itself.
std::uint32_t NextCodePoint(std::wstring_view text, std::size_t& i) {
  auto c = static_cast<std::uint32_t>(text[i++]);  // NOLINT(bugprone-signed-char-misuse): wchar_t is 16 or 32 bits
  if constexpr (kUtf16) {
    c &= 0xFFFF;
    if (c >= 0xD800 && c <= 0xDBFF && i < text.size()) {
      const auto low = static_cast<std::uint32_t>(text[i]) & 0xFFFF;
      if (low >= 0xDC00 && low <= 0xDFFF) {
        ++i;
        return 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      }
    }
  }
  return c;
}

void AppendCodePoint(std::wstring& out, std::uint32_t c) {
  if (kUtf16 && c >= 0x10000) {
    out += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
    out += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  } else {
    out += static_cast<wchar_t>(c);
  }
}

// What happens to what UTF-8 has no form for.
enum class Names {
  kNone,           // text: lone surrogates and invalid bytes become U+FFFD
  kEscapedBytes,   // byte names: an invalid byte b is U+DC00 + b and back
  kLoneSurrogates  // wide names: a lone surrogate is encoded as if it were a character and back
};

std::string Encode(std::wstring_view text, Names names) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t c = NextCodePoint(text, i);
    if (names == Names::kEscapedBytes && IsEscapedByte(c)) {
      out += static_cast<char>(c - kEscapeBase);
      continue;
    }
    if ((IsSurrogate(c) && names != Names::kLoneSurrogates) || c > 0x10FFFF) c = 0xFFFD;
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

std::wstring Decode(std::string_view bytes, Names names) {
  std::wstring out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  std::uint32_t pendingHigh = 0;  // a decoded lone high surrogate, which a low one must not join
  while (i < bytes.size()) {
    auto b0 = static_cast<unsigned char>(bytes[i]);
    if (b0 < 0x80) {
      out += static_cast<wchar_t>(b0);
      ++i;
      pendingHigh = 0;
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
    if (valid && (c < minimum || c > 0x10FFFF)) valid = false;
    // A surrogate pair written as two lone ones would name another string
    // than the one it came from: only a surrogate that stood alone is taken.
    if (valid && IsSurrogate(c) && (names != Names::kLoneSurrogates || (c >= 0xDC00 && pendingHigh != 0))) {
      valid = false;
    }
    if (valid) {
      AppendCodePoint(out, c);
      pendingHigh = (IsSurrogate(c) && c < 0xDC00) ? c : 0;
      i += length;
    } else {
      out += names == Names::kEscapedBytes ? static_cast<wchar_t>(kEscapeBase + b0) : L'\uFFFD';
      pendingHigh = 0;
      ++i;
    }
  }
  return out;
}

constexpr Names kNativeNames = kWideNames ? Names::kLoneSurrogates : Names::kEscapedBytes;

// A path's own string as wide text: the overload for this platform's kind
// of names is the one taken.
[[maybe_unused]] std::wstring FromPathString(const std::string& native) { return Decode(native, kNativeNames); }
[[maybe_unused]] std::wstring FromPathString(const std::wstring& native) { return native; }

}  // namespace

std::string ToUtf8(std::wstring_view text) { return Encode(text, Names::kNone); }
std::wstring FromUtf8(std::string_view bytes) { return Decode(bytes, Names::kNone); }
std::string ToNativeName(std::wstring_view text) { return Encode(text, kNativeNames); }
std::wstring FromNativeName(std::string_view bytes) { return Decode(bytes, kNativeNames); }

std::filesystem::path ToPath(std::wstring_view path) {
  if constexpr (kWideNames) {
    return std::filesystem::path(std::wstring(path));
  } else {
    return std::filesystem::path(ToNativeName(path));
  }
}

std::wstring FromPath(const std::filesystem::path& path) { return FromPathString(path.native()); }

}  // namespace os
