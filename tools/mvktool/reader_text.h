#pragma once
// How mvktool shows archive text: made safe for a terminal line.

#include <string>

namespace mvktool {

// The text as UTF-8 on one line: control characters (a newline in a name,
// an escape sequence) are shown as \xNN, a backslash stays as it is.
std::string PrintableText(const std::wstring& text);

}  // namespace mvktool
