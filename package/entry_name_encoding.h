#pragma once
// The entry-name encoding switch and the conversions it selects. The switch
// is one process-wide value, 0 at start: 1 means entry names are UTF-8, any
// other value means they are in the OEM code page of the machine and are
// converted to its ANSI code page. The value in force when a conversion
// runs is the one that counts.

#include <string>
#include <string_view>

namespace qk_zp {

void SetEntryNameEncodingValue(int value);
int GetEntryNameEncodingValue();

// A stored name as it is handed out: from the OEM to the ANSI code page
// unless the switch is 1, then every slash turned into a backslash.
// General purpose flag bit 11 plays no part: the switch alone decides.
void ConvertEntryName(std::string& name);

// Text of the archive (an entry name, the comment) as wide text: UTF-8 when
// the switch is 1, the ANSI code page otherwise; the text ends at its first
// NUL character. An empty byte string gives an empty text.
std::wstring DecodeArchiveText(std::string_view bytes);

// Text of the archive as it may be shown on one line of a terminal or a
// message: each control character (a line feed in a name, an escape
// sequence) as \xNN; a backslash stays as it is.
std::wstring EscapeControlCharacters(std::wstring_view text);

}  // namespace qk_zp
