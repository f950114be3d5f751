// Fuzzing the VBScript translator with arbitrary blocks: each translation,
// whether it runs or is refused, has the lines of its source, and holds
// nothing that could end its script element or start a comment of the
// page. The input is also a handler of an event, and a later block of the
// same page, whose globals the first one made; and JavaScript of the page.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/web/vbscript_translator.h"

namespace {

int LineBreaks(std::string_view text) {
  int breaks = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++breaks;
  }
  return breaks;
}

void Check(std::string_view source, const std::string& script) {
  if (LineBreaks(script) != LineBreaks(source)) std::abort();
  std::string lower = script;
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower.find("</script") != std::string::npos || lower.find("<!--") != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  web::VbscriptTranslator page;
  Check(source, page.TranslateBlock(source, 1));
  Check(source, page.TranslateBlock(source, 100));
  Check(source, page.TranslateHandler(source, "movie", "FSCommand(command, args)", 1));
  const std::string aliases = page.AliasesFor(source);
  if (aliases.find('\n') != std::string::npos) std::abort();
  return 0;
}
