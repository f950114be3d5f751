#pragma once
// Conversion between the core's wide-character text and the UTF-8 bytes that
// Linux file names, the environment and the C library speak. This is the
// only place where that conversion happens.

#include <string>
#include <string_view>

namespace os {

// The path separator of this platform, for paths the core builds itself.
inline constexpr wchar_t kPathSeparator = L'/';

// Wide text to UTF-8. Characters that cannot be encoded (lone surrogates,
// values above U+10FFFF) become U+FFFD.
std::string ToUtf8(std::wstring_view text);

// UTF-8 to wide text. Every byte that does not start a valid sequence
// becomes U+FFFD, so that no input is ever dropped silently.
std::wstring FromUtf8(std::string_view bytes);

}  // namespace os
