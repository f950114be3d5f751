#include "tools/headless/options.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace headless_tool {

namespace {

struct OptionSpec {
  std::string_view name;
  std::string_view valueName;  // empty for a flag
  std::string_view help;
  // Takes the value (empty for a flag); false when it is not valid.
  std::function<bool(Options&, std::string_view)> apply;
};

bool ParseAnswer(std::string_view value, headless::BoxAnswer& answer) {
  if (value == "ok")
    answer = headless::BoxAnswer::kOk;
  else if (value == "cancel")
    answer = headless::BoxAnswer::kCancel;
  else if (value == "close")
    answer = headless::BoxAnswer::kClose;
  else
    return false;
  return true;
}

bool ParsePositive(std::string_view text, int& value) {
  if (text.empty() || text.size() > 6) return false;
  int result = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    result = result * 10 + (c - '0');
  }
  if (result <= 0) return false;
  value = result;
  return true;
}

bool ParseFocus(std::string_view value, web::FocusedElement& focused) {
  // The words of a page's own report (web/page_keys.h).
  const std::optional<web::PageKeyReport> report = web::ReadPageKeyReport("Enter " + std::string(value));
  if (!report || report->cancelled || report->composing) return false;
  focused = report->focused;
  return true;
}

bool ParseCancelledKeys(std::string_view value, headless::ScriptedPage& page) {
  page.cancelsEnter = false;
  page.cancelsEscape = false;
  if (value == "none") return true;
  for (;;) {
    const std::size_t comma = value.find(',');
    const std::string_view key = value.substr(0, comma);
    if (key == "enter") {
      page.cancelsEnter = true;
    } else if (key == "esc") {
      page.cancelsEscape = true;
    } else {
      return false;
    }
    if (comma == std::string_view::npos) return true;
    value.remove_prefix(comma + 1);
  }
}

const std::vector<OptionSpec>& OptionTable() {
  static const std::vector<OptionSpec> table = {
      {"--answer", "ok|cancel|close", "the answer to the next message box; repeatable, one per box (default ok)",
       [](Options& o, std::string_view value) {
         headless::BoxAnswer answer;
         if (!ParseAnswer(value, answer)) return false;
         o.answers.push_back(answer);
         return true;
       }},
      {"--work-area", "WxH", "the work area of the screen in pixels (default 1280x1024)",
       [](Options& o, std::string_view value) {
         const std::size_t x = value.find('x');
         if (x == std::string_view::npos) return false;
         return ParsePositive(value.substr(0, x), o.workAreaWidth) &&
                ParsePositive(value.substr(x + 1), o.workAreaHeight);
       }},
      {"--then", "enter|esc|tab|close|none",
       "what the user does once the program waits with nothing pending (default close); none leaves the "
       "program waiting, and the run is stopped there as if the process were killed. A key goes to the page "
       "first while one is shown",
       [](Options& o, std::string_view value) {
         if (value == "enter")
           o.then = {headless::ActionKind::kPressEnter};
         else if (value == "esc")
           o.then = {headless::ActionKind::kPressEscape};
         else if (value == "tab")
           o.then = {headless::ActionKind::kPressTab};
         else if (value == "close")
           o.then = {headless::ActionKind::kClickClose};
         else if (value == "none")
           o.then.clear();
         else
           return false;
         return true;
       }},
      {"--flash", "VERSION|none|fail",
       "the Flash control installed: its version as MAJOR.MINOR, none, or one whose version query fails "
       "(default none)",
       [](Options& o, std::string_view value) { return ParseFlashSetting(value, o.flash); }},
      {"--focus", "none|text|textarea|button|link|select|editable|movie",
       "the kind of element of the page that has the keyboard focus when the user presses a key (default none)",
       [](Options& o, std::string_view value) { return ParseFocus(value, o.page.focused); }},
      {"--page-cancels", "enter|esc|enter,esc|none",
       "the keys that the page's script cancels (preventDefault, returnValue = false) (default none)",
       [](Options& o, std::string_view value) { return ParseCancelledKeys(value, o.page); }},
      {"--help", "", "this text",
       [](Options& o, std::string_view) {
         o.help = true;
         return true;
       }},
  };
  return table;
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  int i = 1;
  for (; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--") {
      ++i;
      break;
    }
    if (word.size() < 2 || word.substr(0, 2) != "--") break;  // the command line starts here
    std::string_view name = word;
    std::string_view value;
    bool inlineValue = false;
    if (const std::size_t eq = word.find('='); eq != std::string_view::npos) {
      name = word.substr(0, eq);
      value = word.substr(eq + 1);
      inlineValue = true;
    }
    const OptionSpec* spec = nullptr;
    for (const OptionSpec& candidate : OptionTable()) {
      if (candidate.name == name) spec = &candidate;
    }
    if (spec == nullptr) {
      error = "unknown option " + std::string(name);
      return false;
    }
    if (!spec->valueName.empty() && !inlineValue) {
      if (i + 1 >= argc) {
        error = std::string(name) + " needs a value (" + std::string(spec->valueName) + ")";
        return false;
      }
      value = argv[++i];
    }
    if (!spec->apply(options, value)) {
      error =
          "bad value for " + std::string(name) + ": " + std::string(value) + " (" + std::string(spec->valueName) + ")";
      return false;
    }
  }
  for (; i < argc; ++i) options.commandLine.emplace_back(argv[i]);
  return true;
}

std::string UsageText() {
  std::string text =
      "usage: corvane-headless [options] [--] COMMAND-LINE...\n"
      "Runs Corvane on COMMAND-LINE without a display and prints every event the user\n"
      "could observe as one JSON object per line. The exit status is the program's;\n"
      "124 when the run was stopped with the program still waiting.\n\noptions:\n";
  for (const OptionSpec& spec : OptionTable()) {
    std::string head = "  " + std::string(spec.name);
    if (!spec.valueName.empty()) head += " " + std::string(spec.valueName);
    text += head + "\n      " + std::string(spec.help) + "\n";
  }
  return text;
}

}  // namespace headless_tool
