#pragma once
// How mvktool shows archive text, made safe for a terminal line, and the
// reader's failures in a user's words.

#include <string>

#include "support/zip_archive_exception.h"

namespace mvktool {

// The text as UTF-8 on one line: control characters (a newline in a name,
// an escape sequence) are shown as \xNN, a backslash stays as it is.
std::string PrintableText(const std::wstring& text);

// Why the reader could not open a package: "cannot open it: " and the
// system's reason for a file that cannot be opened for reading, else
// "not a package: " and the reader's own words.
std::string OpeningFailure(const qk_zp::ZipArchiveException& e);

// The reader's own words for what it found wrong ("Bad CRC."), or its code
// when it has none.
std::string ReaderWords(const qk_zp::ZipArchiveException& e);

}  // namespace mvktool
