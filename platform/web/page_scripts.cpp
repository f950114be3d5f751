/*
 * Turns one script element at a time into what the page gets in its place. The start tag is read
 * into attributes, these settle the language, and the text is then compiled, translated or passed
 * on; for VBScript the tag is also cut down by the positions kept with its attributes. The
 * translator and the conditional compilation variables last from call to call, so one object must
 * get a page's elements in document order.
 */
#include "platform/web/page_scripts.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/web/ascii.h"
#include "platform/web/vbscript_codegen.h"
#include "platform/web/vbscript_lexer.h"

namespace web {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// An attribute of a start tag, and where it stands in the tag.
struct Attribute {
  std::string name;  // lower case
  std::string value;
  std::size_t start = 0;
  std::size_t end = 0;
};

// The attributes of a start tag, read as a browser's tokenizer reads them;
// of two with one name, the first counts.
std::vector<Attribute> ReadAttributes(std::string_view tag) {
  std::vector<Attribute> attributes;
  // The first blank, slash or ">" ends the tag's name; with none of them pos is npos and the loop
  // does not run.
  std::size_t pos = tag.find_first_of(" \t\n\f\r/>");
  while (pos < tag.size()) {
    while (pos < tag.size() && (IsBlank(tag[pos]) || tag[pos] == '/')) ++pos;
    if (pos >= tag.size() || tag[pos] == '>') break;
    Attribute attribute;
    attribute.start = pos;
    const std::size_t nameStart = pos++;  // "=" may begin a name
    while (pos < tag.size() && !IsBlank(tag[pos]) && tag[pos] != '/' && tag[pos] != '>' && tag[pos] != '=') ++pos;
    attribute.name = Lower(tag.substr(nameStart, pos - nameStart));
    // Blanks may stand before the "=", so a second position looks ahead. When no "=" follows, pos
    // stays at the end of the name and the value is empty.
    std::size_t after = pos;
    while (after < tag.size() && IsBlank(tag[after])) ++after;
    if (after < tag.size() && tag[after] == '=') {
      pos = after + 1;
      while (pos < tag.size() && IsBlank(tag[pos])) ++pos;
      if (pos < tag.size() && (tag[pos] == '"' || tag[pos] == '\'')) {
        // In <script language="VBScript"> the name starts at 8 and the closing quote is at 26, so
        // the attribute covers 8 up to 27. A quote that is never closed takes the rest of the tag,
        // and the min keeps pos from passing its end.
        const std::size_t close = tag.find(tag[pos], pos + 1);
        const std::size_t end = close == std::string_view::npos ? tag.size() : close;
        attribute.value = std::string(tag.substr(pos + 1, end - pos - 1));
        pos = std::min(end + 1, tag.size());
      } else {
        const std::size_t valueStart = pos;
        while (pos < tag.size() && !IsBlank(tag[pos]) && tag[pos] != '>') ++pos;
        attribute.value = std::string(tag.substr(valueStart, pos - valueStart));
      }
    }
    attribute.end = pos;
    const bool seen =
        std::any_of(attributes.begin(), attributes.end(), [&](const Attribute& a) { return a.name == attribute.name; });
    if (!seen) attributes.push_back(std::move(attribute));
  }
  return attributes;
}

// The result points into `attributes` and lasts only while that vector is unchanged; `name` must
// be in lower case.
const Attribute* Find(const std::vector<Attribute>& attributes, std::string_view name) {
  for (const Attribute& attribute : attributes) {
    if (attribute.name == name) return &attribute;
  }
  return nullptr;
}

enum class Language { kJavaScript, kVbscript, kOther };

// What a browser takes for JavaScript, and what the original's engine took
// for VBScript: the type, or else "text/" and the language.
Language LanguageOf(const std::vector<Attribute>& attributes) {
  static constexpr std::string_view kJavaScriptTypes[] = {
      "application/ecmascript", "application/javascript", "application/x-ecmascript", "application/x-javascript",
      "text/ecmascript",        "text/javascript",        "text/javascript1.0",       "text/javascript1.1",
      "text/javascript1.2",     "text/javascript1.3",     "text/javascript1.4",       "text/javascript1.5",
      "text/jscript",           "text/livescript",        "text/x-ecmascript",        "text/x-javascript",
  };
  static constexpr std::string_view kVbscriptTypes[] = {"text/vbscript", "text/vbs"};
  std::string type;
  // A type that is not blank decides alone, even when neither list has it: type="text/html" with
  // language="VBScript" gives kOther. Without such a type, language="VBScript" is looked up as
  // "text/vbscript".
  if (const Attribute* t = Find(attributes, "type"); t != nullptr && !Trimmed(t->value).empty()) {
    type = Lower(Trimmed(t->value));
    type = Trimmed(type.substr(0, type.find(';')));  // parameters do not count
  } else if (const Attribute* l = Find(attributes, "language"); l != nullptr && !Trimmed(l->value).empty()) {
    type = "text/" + Lower(Trimmed(l->value));
  } else {
    return Language::kJavaScript;
  }
  if (std::find(std::begin(kJavaScriptTypes), std::end(kJavaScriptTypes), type) != std::end(kJavaScriptTypes)) {
    return Language::kJavaScript;
  }
  if (std::find(std::begin(kVbscriptTypes), std::end(kVbscriptTypes), type) != std::end(kVbscriptTypes)) {
    return Language::kVbscript;
  }
  return Language::kOther;
}

// The start tag without the attributes that make it VBScript's, so that
// this engine runs its script as JavaScript.
std::string JavaScriptTag(std::string_view tag, const std::vector<Attribute>& attributes) {
  std::string rewritten;
  std::size_t copied = 0;
  for (const Attribute& attribute : attributes) {
    // A src left in the tag would make the browser ignore the inline script, and for or event
    // could keep it from running.
    if (attribute.name != "type" && attribute.name != "language" && attribute.name != "for" &&
        attribute.name != "event" && attribute.name != "src") {
      continue;
    }
    // Attributes are in tag order, so start is never below copied. <script language="VBScript"
    // defer> gives "<script " here, and the rest from 27 on, " defer>", is added after the loop.
    rewritten.append(tag, copied, attribute.start - copied);
    copied = attribute.end;
  }
  return rewritten.append(tag, copied, std::string_view::npos);
}

}  // namespace

std::string PageScripts::Rewrite(std::string_view startTag, std::string_view text, int line) {
  const std::vector<Attribute> attributes = ReadAttributes(startTag);
  const Language language = LanguageOf(attributes);
  const Attribute* source = Find(attributes, "src");
  if (language == Language::kJavaScript && source == nullptr) {
    // Without "@" there is no conditional compilation to resolve.
    std::string compiled;
    if (text.find('@') == std::string_view::npos) {
      compiled = text;
    } else {
      // The pass is new for each script, but the variables it works on are the page's and outlive
      // it.
      ConditionalCompilation pass(&m_ccVariables);
      pass.Feed(text, compiled);
      pass.Finish(compiled);
    }
    return std::string(startTag) + m_vbscript.AliasesFor(compiled) + compiled;
  }
  if (language != Language::kVbscript) return std::string(startTag) + std::string(text);

  std::string script;
  const Attribute* object = Find(attributes, "for");
  const Attribute* event = Find(attributes, "event");
  if (source != nullptr) {
    // The original's engine fetched it; its name is all this page has.
    const std::string message = "VBScript, line " + std::to_string(line) + ": the VBScript file \"" + source->value +
                                "\" is not supported; it did not run.";
    // As many line breaks as the dropped text had follow the call, so that later lines of the page
    // keep their numbers.
    script = "console.error(" + vbscript::JsString(message) + ");" +
             std::string(static_cast<std::size_t>(vbscript::CountLineBreaks(text)), '\n');
  } else if (object != nullptr && event != nullptr) {
    script = m_vbscript.TranslateHandler(text, object->value, event->value, line);
  } else {
    // A tag with only one of for and event is translated as an ordinary block too.
    script = m_vbscript.TranslateBlock(text, line);
  }
  return JavaScriptTag(startTag, attributes) + script;
}

}  // namespace web
