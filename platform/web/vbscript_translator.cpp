/*
 * Turns VBScript source into JavaScript text in two steps, a parse into a tree and then code
 * generation from it. An error from either step is returned as a script that logs it, so callers
 * get a string in both cases. Event handlers take the same path after their statements are wrapped
 * in a procedure built here. The generator and the alias lookup share one set of page names, so
 * results depend on the order of calls.
 */
#include "platform/web/vbscript_translator.h"

#include <algorithm>

#include "platform/web/vbscript_codegen.h"
#include "platform/web/vbscript_lexer.h"
#include "platform/web/vbscript_page_names.h"
#include "platform/web/vbscript_parser.h"

namespace web {
namespace {

using vbscript::Diagnostic;

int CountLines(std::string_view source) { return 1 + vbscript::CountLineBreaks(source); }

std::string Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// The limit of 255 counts bytes, not characters. Bytes from 0x80 up pass as letters, which admits
// UTF-8 names; the cast is needed where char is signed. "x_1" passes, "_x" and "1st" do not.
bool IsName(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  const auto letter = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
  };
  if (!letter(name.front())) return false;
  return std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '_'; });
}

}  // namespace

VbscriptTranslator::VbscriptTranslator() : m_names(std::make_unique<vbscript::PageNames>()) {}
// Defined here because the header only declares PageNames, and unique_ptr needs the complete type
// to delete it.
VbscriptTranslator::~VbscriptTranslator() = default;

std::string VbscriptTranslator::Refused(std::string_view source, int firstLine, int line,
                                        const std::string& message) const {
  std::string text = "VBScript, line " + std::to_string(firstLine + line - 1) + ": " + message +
                     ". The script block that starts on line " + std::to_string(firstLine) + " did not run.";
  std::string script = "console.error(" + vbscript::JsString(text) + ");";
  // The message takes the first line and newlines make up the rest: a source of three lines gets
  // two.
  script.append(static_cast<std::size_t>(CountLines(source) - 1), '\n');
  return script;
}

std::string VbscriptTranslator::TranslateBlock(std::string_view source, int firstLine) {
  vbscript::Parsed parsed = vbscript::Parse(source);
  if (parsed.error) return Refused(source, firstLine, parsed.error->line, parsed.error->message);
  const vbscript::Generated generated = vbscript::GenerateJavaScript(parsed.script, *m_names, CountLines(source));
  if (generated.error) return Refused(source, firstLine, generated.error->line, generated.error->message);
  return generated.script;
}

std::string VbscriptTranslator::TranslateHandler(std::string_view source, std::string_view object,
                                                 std::string_view event, int firstLine) {
  // "FSCommand(command, args)": the event's name, then its parameters.
  const std::size_t open = event.find('(');
  // Without a parenthesis `open` is npos, and substr then takes the whole text as the name.
  const std::string name = Trimmed(event.substr(0, open));
  std::vector<std::string> parameters;
  bool wellFormed = IsName(name) && !Trimmed(object).empty();
  if (open != std::string_view::npos) {
    const std::size_t close = event.find(')', open);
    wellFormed = wellFormed && close != std::string_view::npos && Trimmed(event.substr(close + 1)).empty();
    std::string_view list = close != std::string_view::npos ? event.substr(open + 1, close - open - 1) : "";
    if (!Trimmed(list).empty()) {
      // For "command, args" the first pass takes "command" and drops eight characters, the second
      // takes "args" and breaks. The break must come before remove_prefix, which would otherwise
      // go past the end of the list. A trailing comma leaves an empty last name, which IsName
      // refuses.
      for (std::size_t comma; wellFormed; list.remove_prefix(comma + 1)) {
        comma = std::min(list.find(','), list.size());
        parameters.push_back(Trimmed(list.substr(0, comma)));
        wellFormed = IsName(parameters.back());
        if (comma == list.size()) break;
      }
    }
  }
  if (!wellFormed) {
    return Refused(
        source, firstLine, 1,
        "the handler of event \"" + std::string(event) + "\" of \"" + std::string(object) + "\" is not well formed");
  }
  vbscript::Parsed parsed = vbscript::Parse(source);
  // The statements become the body of one procedure below, so a procedure among them is refused. A
  // syntax error found earlier keeps its own message.
  if (!parsed.error && !parsed.script.procedures.empty()) {
    parsed.error = Diagnostic{parsed.script.procedures.front().line, "A procedure cannot be declared here"};
  }
  if (parsed.error) return Refused(source, firstLine, parsed.error->line, parsed.error->message);
  vbscript::Procedure handler;
  handler.name = Trimmed(object) + "_" + name;
  for (const std::string& parameter : parameters) handler.parameters.push_back({parameter, false, false});
  handler.body = std::move(parsed.script.body);
  vbscript::Script script;
  script.procedures.push_back(std::move(handler));
  const vbscript::Generated generated = vbscript::GenerateJavaScript(script, *m_names, CountLines(source));
  if (generated.error) return Refused(source, firstLine, generated.error->line, generated.error->message);
  return generated.script;
}

std::string VbscriptTranslator::AliasesFor(std::string_view javascript) {
  const std::vector<std::string> others = m_names->NoteJavaScript(javascript);
  if (others.empty()) return {};
  std::string list;
  for (const std::string& other : others) list += (list.empty() ? "" : ", ") + vbscript::JsString(other);
  // Reading $vbs through window gives undefined where it does not exist, so the call is skipped;
  // the bare name would throw.
  return "window.$vbs && $vbs.want([" + list + "]);";
}

}  // namespace web
