#pragma once
// How mvktool list and extract show what the reader reports: archive text
// made safe for a terminal line, and a reader exception as its code and
// text.

#include <string>

#include "support/zip_archive_exception.h"

namespace mvktool {

// The text as UTF-8 on one line: control characters (a newline in a name,
// an escape sequence) are shown as \xNN, a backslash stays as it is.
std::string PrintableText(const std::wstring& text);

// "code 9: Damaged or incompatible zip file." (no text for a code without one).
std::string ReaderFailure(const qk_zp::ZipArchiveException& e);

}  // namespace mvktool
