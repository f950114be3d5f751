#pragma once
// Conversion between the core's wide-character text and bytes. This is the
// only place where that conversion happens. Wide text is UTF-16 on Windows
// and UTF-32 on Linux; both convert the same way.
//
// Two kinds of bytes: text meant to be read (UTF-8 for the desktop, the XML
// parser, printed output), where what cannot be shown becomes U+FFFD; and
// names the file system keeps (paths, arguments, the environment), which go
// to wide text and back without loss. On Linux those are the file system's
// bytes, of no fixed encoding; on Windows the file system's names are wide
// text, and their bytes are only the form a name takes in a byte string
// (UTF-8, with a lone surrogate kept as the three bytes it would have).

#include <filesystem>
#include <string>
#include <string_view>

namespace os {

// The path separator of this platform, for paths the core builds itself:
// '/' on Linux, '\\' on Windows.
inline constexpr wchar_t kPathSeparator = static_cast<wchar_t>(std::filesystem::path::preferred_separator);

// Wide text to UTF-8. Characters that cannot be encoded (lone surrogates,
// values above U+10FFFF) become U+FFFD.
std::string ToUtf8(std::wstring_view text);

// UTF-8 to wide text. Every byte that does not start a valid sequence
// becomes U+FFFD, so that no input is ever dropped silently.
std::wstring FromUtf8(std::string_view bytes);

// A name of the file system as wide text: its UTF-8 decoded. On Linux each
// byte that is not part of a valid sequence is kept as the lone surrogate
// U+DC80 plus the byte (U+DC80 to U+DCFF), which valid UTF-8 never gives;
// on Windows the bytes of a lone surrogate give it back, and a byte of no
// sequence is U+FFFD. ToNativeName gives the same bytes back; ToUtf8 shows
// a kept byte or surrogate as U+FFFD.
std::wstring FromNativeName(std::string_view bytes);

// Wide text as a name's bytes: UTF-8, with U+DC80 to U+DCFF turned back into
// the byte they stand for on Linux, and a lone surrogate kept on Windows.
// Other characters that UTF-8 cannot encode become U+FFFD, as in ToUtf8.
std::string ToNativeName(std::wstring_view text);

// A path of the core's as the standard library's path, and back, without
// loss: the bytes of ToNativeName on Linux, the wide text itself on
// Windows (where the library would take a narrow string for the ANSI code
// page).
std::filesystem::path ToPath(std::wstring_view path);
std::wstring FromPath(const std::filesystem::path& path);

}  // namespace os
