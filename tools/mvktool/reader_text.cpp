#include "tools/mvktool/reader_text.h"

#include "package/entry_name_encoding.h"
#include "platform/os/text.h"

namespace mvktool {

std::string PrintableText(const std::wstring& text) { return os::ToUtf8(qk_zp::EscapeControlCharacters(text)); }

}  // namespace mvktool
