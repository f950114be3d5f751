/*
 * Turns a Flash setting into an installed, failing or absent control, and the headless browser's
 * callbacks into JSON lines. ParseFlashSetting fills the FlashSetting that InstallFlash acts on.
 * PrintBrowserEvents sets hooks that hold a reference to the caller's printer, and
 * StopBrowserEvents replaces them with empty ones, so the printer has to live until that second
 * call.
 */
#include "tools/headless/content_events.h"

#include "platform/headless/headless_browser.h"
#include "platform/headless/headless_flash.h"

namespace headless_tool {
namespace {

bool ParseVersionPart(std::string_view text, int& value) {
  // Five digits give at most 99999, so the sum cannot overflow before the range check below: 70000
  // gets through here and is refused there. Leading zeros count as digits, so 000011 is refused.
  if (text.empty() || text.size() > 5) return false;
  int result = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    result = result * 10 + (c - '0');
  }
  if (result > 0xFFFF) return false;
  value = result;
  return true;
}

const char* StepKindName(headless::PageStep::Kind kind) {
  switch (kind) {
    case headless::PageStep::Kind::kAlert:
      return "alert";
    case headless::PageStep::Kind::kConfirm:
      return "confirm";
    case headless::PageStep::Kind::kPrompt:
      return "prompt";
    case headless::PageStep::Kind::kBusy:
      return "busy";
  }
  return "";
}

}  // namespace

bool ParseFlashSetting(std::string_view text, FlashSetting& setting) {
  if (text == "none") {
    setting = {FlashSetting::Kind::kNone, 0};
    return true;
  }
  if (text == "fail") {
    setting = {FlashSetting::Kind::kFailingQuery, 0};
    return true;
  }
  const std::size_t dot = text.find('.');
  int major = 0;
  int minor = 0;
  // Without a dot, substr takes the whole text and minor stays 0. Only the first dot splits:
  // 10.1.2 fails because its minor part, 1.2, holds a dot, and "10." fails on an empty one.
  if (!ParseVersionPart(text.substr(0, dot), major)) return false;
  if (dot != std::string_view::npos && !ParseVersionPart(text.substr(dot + 1), minor)) return false;
  setting = {FlashSetting::Kind::kVersion, headless::MakeFlashVersion(major, minor)};
  return true;
}

void InstallFlash(const FlashSetting& setting) {
  switch (setting.kind) {
    case FlashSetting::Kind::kNone:
      headless::UninstallFlash();
      break;
    case FlashSetting::Kind::kVersion:
      headless::InstallFlash(setting.version);
      break;
    case FlashSetting::Kind::kFailingQuery:
      headless::InstallFailingFlash();
      break;
  }
}

void PrintBrowserEvents(EventPrinter& printer) {
  headless::BrowserHooks hooks;
  hooks.navigated = [&printer](IWebBrowser2*, const std::wstring& location) {
    printer.Write(JsonLine("navigate").Add("path", std::wstring_view(location)));
  };
  hooks.beforeDocumentComplete = [&printer](IWebBrowser2*, IDispatch*, const std::wstring& url) {
    printer.Write(JsonLine("document-complete").Add("url", std::wstring_view(url)));
  };
  hooks.zoomed = [&printer](IWebBrowser2*, int percent) {
    printer.Write(JsonLine("zoom").Add("percent", static_cast<long long>(percent)));
  };
  hooks.stepTaken = [&printer](const headless::PageStepRecord& step) {
    JsonLine line("page-step");
    line.Add("kind", StepKindName(step.kind));
    if (step.kind == headless::PageStep::Kind::kBusy) {
      line.Add("stopped", step.stopped);
    } else {
      line.Add("text", std::wstring_view(step.text)).Add("accepted", step.answer.accepted);
      // Prompts alone carry "returned": the text when accepted, null when not, so an accepted
      // empty text stays distinct from a dismissal.
      if (step.kind == headless::PageStep::Kind::kPrompt && step.answer.accepted) {
        line.Add("returned", std::wstring_view(step.answer.text));
      } else if (step.kind == headless::PageStep::Kind::kPrompt) {
        line.Add("returned", std::optional<int>());  // null
      }
    }
    printer.Write(line);
  };
  headless::SetBrowserHooks(std::move(hooks));
}

void StopBrowserEvents() { headless::SetBrowserHooks({}); }

}  // namespace headless_tool
