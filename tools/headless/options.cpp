#include "tools/headless/options.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/text.h"

namespace headless_tool {

namespace {

// An empty valueName also tells ParseOptions not to take the next word as a value.
struct OptionSpec {
  std::string_view name;
  std::string_view valueName;  // empty for a flag
  std::string_view help;
  // Takes the value (empty for a flag); false when it is not valid.
  std::function<bool(Options&, std::string_view)> apply;
};

bool ParsePositive(std::string_view text, int& value);

// ANSWER[+check][=TEXT]: the answer (ok, cancel, close, or button:ID), the
// check box checked, and the text left in the input line.
bool ParseAnswer(std::string_view value, headless::BoxReply& reply) {
  reply = {};
  if (const std::size_t equals = value.find('='); equals != std::string_view::npos) {
    reply.input = os::FromUtf8(value.substr(equals + 1));
    value = value.substr(0, equals);
  }
  constexpr std::string_view kCheck = "+check";
  if (value.ends_with(kCheck)) {
    reply.checked = true;
    value.remove_suffix(kCheck.size());
  }
  constexpr std::string_view kButton = "button:";
  if (value.starts_with(kButton)) {
    reply.answer = headless::BoxAnswer::kButton;
    return ParsePositive(value.substr(kButton.size()), reply.button);
  }
  if (value == "ok")
    reply.answer = headless::BoxAnswer::kOk;
  else if (value == "cancel")
    reply.answer = headless::BoxAnswer::kCancel;
  else if (value == "close")
    reply.answer = headless::BoxAnswer::kClose;
  else
    return false;
  return true;
}

// KIND[*N]:TEXT[=DEFAULT]: a dialog of the page's script (alert, confirm,
// prompt), N times in a row, with its message and a prompt's first text.
bool ParsePageDialog(std::string_view value, headless::PageStep& step) {
  const std::size_t colon = value.find(':');
  if (colon == std::string_view::npos) return false;
  std::string_view kind = value.substr(0, colon);
  std::string_view text = value.substr(colon + 1);
  step = {};
  if (const std::size_t star = kind.find('*'); star != std::string_view::npos) {
    if (!ParsePositive(kind.substr(star + 1), step.repeat)) return false;
    kind = kind.substr(0, star);
  }
  if (kind == "alert") {
    step.kind = headless::PageStep::Kind::kAlert;
  } else if (kind == "confirm") {
    step.kind = headless::PageStep::Kind::kConfirm;
  } else if (kind == "prompt") {
    step.kind = headless::PageStep::Kind::kPrompt;
    if (const std::size_t equals = text.find('='); equals != std::string_view::npos) {
      step.defaultText = os::FromUtf8(text.substr(equals + 1));
      text = text.substr(0, equals);
    }
  } else {
    return false;
  }
  step.text = os::FromUtf8(text);
  return true;
}

// Six digits at most keep the result within 999999, so int cannot overflow. Zero is refused, also
// as "000", and value stays untouched on failure.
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
      {"--answer", "ok|cancel|close|button:ID[+check][=TEXT]",
       "the answer to the next message box; repeatable, one per box (default ok). A dialog's button by its ID "
       "(the messagebox event says them), +check to check its check box, =TEXT to leave TEXT in its input line",
       [](Options& o, std::string_view value) {
         headless::BoxReply answer;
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
      {"--page-dialog", "alert|confirm|prompt[*N]:TEXT[=DEFAULT]",
       "a dialog that the page's script shows while the page loads, N times in a row (a loop), with its message "
       "and a prompt's first text; repeatable, in order",
       [](Options& o, std::string_view value) {
         headless::PageStep step;
         if (!ParsePageDialog(value, step)) return false;
         o.page.whileLoading.push_back(step);
         return true;
       }},
      {"--page-busy", "", "the page's script keeps it from answering while it loads, after the dialogs before it",
       [](Options& o, std::string_view) {
         o.page.whileLoading.push_back({headless::PageStep::Kind::kBusy, {}, {}, 1});
         return true;
       }},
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
