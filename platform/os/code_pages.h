#pragma once
// The code pages of a Windows machine of the user's locale, and the two
// conversions the archive reader makes with them: entry names from the OEM
// code page to the ANSI code page, and ANSI text to wide text.
//
// On Windows they are the machine's own (GetOEMCP, GetACP) and the
// conversions the system's. Elsewhere the locale is the first non-empty one
// of LC_ALL, LC_CTYPE and LANG, as the C library would choose it, and a
// locale whose language has no entry of its own (C, POSIX, unknown) gets
// the code pages of a US English machine, 437 and 1252.

#include <string>
#include <string_view>

namespace os {

struct CodePages {
  unsigned nOem;   // e.g. 850
  unsigned nAnsi;  // e.g. 1252

  bool operator==(const CodePages&) const = default;
};

// The code pages a Windows machine uses for a locale name such as
// "de_DE.UTF-8", "ja_JP" or "C": 850/1252 for Western European languages
// (and English outside the US), 437/1252 for US English, 852/1250 Central
// European, 866/1251 Cyrillic, 737/1253 Greek, 857/1254 Turkish, 862/1255
// Hebrew, 775/1257 Baltic, 1258 Vietnamese, 874 Thai, 932 Japanese,
// 936 simplified and 950 traditional Chinese, 949 Korean.
CodePages CodePagesForLocale(std::string_view locale);

// The code pages in force: taken from the system (Windows) or the
// environment at the first call, unless SetUserCodePages chose others.
CodePages UserCodePages();
// Replaces the code pages in force for the rest of the process (tests, and
// tools that read packages made on another machine). A pair whose tables
// cannot be built falls back to 437/1252.
void SetUserCodePages(CodePages pages);

// OEM to ANSI, one byte for one byte as OemToCharBuff converts: a character
// that the ANSI code page lacks becomes '?'. Where OEM and ANSI code page
// are the same (the East Asian pages), the bytes stay as they are.
std::string OemToAnsi(std::string_view bytes);

// ANSI bytes to wide text. Never fails: a byte without a character in the
// code page becomes the character of the same value (as Windows maps the
// holes of 1252), a broken double-byte sequence becomes '?' (on Windows
// what the system makes of it).
std::wstring AnsiToWide(std::string_view bytes);

}  // namespace os
