#pragma once
// Conversion between the core's wide-character text and the bytes that
// Linux speaks. This is the only place where that conversion happens.
//
// Two kinds of bytes: text meant to be read (UTF-8 for the desktop, the XML
// parser, printed output), where what cannot be shown becomes U+FFFD; and
// names the file system keeps (paths, arguments, the environment), which are
// bytes of no fixed encoding and go to wide text and back without loss.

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

// A name of the file system as wide text: its UTF-8 decoded, and each byte
// that is not part of a valid sequence kept as the lone surrogate U+DC80
// plus the byte (U+DC80 to U+DCFF), which valid UTF-8 never gives.
// ToNativeName gives the same bytes back; ToUtf8 shows such a byte as
// U+FFFD.
std::wstring FromNativeName(std::string_view bytes);

// Wide text as the file system's bytes: UTF-8, with U+DC80 to U+DCFF turned
// back into the byte they stand for. Other characters that UTF-8 cannot
// encode become U+FFFD, as in ToUtf8.
std::string ToNativeName(std::wstring_view text);

}  // namespace os
