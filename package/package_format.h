#pragma once
// What makes a file a package the viewer accepts, beyond being a ZIP
// archive: the two keys of the archive comment and the rules for entries.
//
// The comment is untrusted text. Each key is searched for from the comment's
// first character; the first occurrence counts, letter case must match, and
// the key may stand anywhere, also inside a longer word. Its value is the
// one character right after it (empty when the key ends the comment), read
// as a number the way atol reads it: a digit gives its value, anything else
// 0. So "Version12" reads 1, "Version=3" reads 0 (the value is "=").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pkg {

inline constexpr std::wstring_view kVersionKey = L"Version";
inline constexpr std::wstring_view kEncodingKey = L"Encoding";

// The newest package format the viewer reads; a higher version is refused.
inline constexpr int kMaxPackageVersion = 2;
// The "Encoding" value that declares UTF-8 entry names; every other value
// (and a missing key) declares names in the OEM code page.
inline constexpr int kUtf8NamesEncoding = 1;

// The value of the key's first occurrence: the one character after it, or
// an empty text when the key ends the comment; nothing when the key is not
// in the comment.
std::optional<std::wstring> FindCommentKeyValue(std::wstring_view comment, std::wstring_view key);

// A key value (at most one character) as a number. The value is converted to the ANSI code page and
// read as atol reads it; for text of one character decoded from that code
// page only an ASCII digit gives a digit, so a digit gives its value and
// everything else (a sign, a blank, a letter, nothing) gives 0.
int KeyValueNumber(std::wstring_view value);

// Everything the opening sequence takes from a comment.
struct CommentFormat {
  // An empty comment skips both keys: no version test, encoding 0.
  bool bEmpty = true;
  // The "Version" value as read (shown when the package is refused) and its
  // number; 0 when the key is missing.
  std::optional<std::wstring> version;
  int nVersion = 0;
  // The "Encoding" value as read and its number: the entry-name encoding
  // switch to set (0 when the key is missing).
  std::optional<std::wstring> encoding;
  int nEncoding = 0;

  // False when the version is above kMaxPackageVersion: the viewer refuses
  // the package before it sets the encoding.
  bool VersionAccepted() const { return nVersion <= kMaxPackageVersion; }
  bool Utf8Names() const { return nEncoding == kUtf8NamesEncoding; }
};

CommentFormat ReadCommentFormat(std::wstring_view comment);

bool IsSupportedMethod(std::uint16_t method);

// The name an entry is extracted under when its folders are not used: the
// last component of its (decoded) name as Windows stores it, without the
// trailing separator of a directory entry's name and without trailing dots
// and blanks ("docs/img./" gives "img"). Nothing when no name is left
// (empty, ".", "..", "..."): such a file entry is never extracted, and such
// a directory entry names the extraction directory itself.
std::optional<std::wstring> FlatEntryName(const std::wstring& name);

// Two flat names with the same key are one file on a Windows file system:
// letter case, trailing separators, dots and blanks do not count.
std::wstring FlatNameKey(const std::wstring& flatName);

}  // namespace pkg
