/*
 * Turns archive text and reader exceptions into UTF-8 for messages; OpeningFailure uses
 * ReaderWords when there is no system reason.
 */
#include "tools/mvktool/reader_text.h"

#include "package/entry_name_encoding.h"
#include "platform/os/text.h"

namespace mvktool {

// Escaping comes first because it works on wide characters, before the conversion to UTF-8.
std::string PrintableText(const std::wstring& text) { return os::ToUtf8(qk_zp::EscapeControlCharacters(text)); }

std::string OpeningFailure(const qk_zp::ZipArchiveException& e) {
  if (const qk_std::QKBasicException* reason = qk_zp::SystemReasonOf(e)) {
    return "cannot open it: " + os::ToUtf8(reason->GetMessageText());
  }
  return "not a package: " + ReaderWords(e);
}

std::string ReaderWords(const qk_zp::ZipArchiveException& e) {
  const std::string words = os::ToUtf8(e.GetMessageText());
  return words.empty() ? "the reader's error " + std::to_string(e.GetCode()) : words;
}

}  // namespace mvktool
