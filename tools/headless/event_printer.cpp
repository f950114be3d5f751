/*
 * Writes what the headless program reports about windows, message boxes, user actions and
 * extraction as JSON lines. Two things are kept between calls: the last line printed for each
 * top-level window, which suppresses repeats, and the last directory created, which Exit looks for
 * on disk. Destroying a window drops its entry, so a handle used again starts afresh.
 */
#include "tools/headless/event_printer.h"

#include <filesystem>
#include <system_error>

#include "platform/os/text.h"

namespace headless_tool {

void EventPrinter::OnWindowChanged(const headless::WindowState& window) {
  if (window.parent != nullptr) return;  // the children are the window's own business
  const char* state = window.minimized ? "minimized" : window.maximized ? "maximized" : "normal";
  JsonLine line("window");
  line.Add("visible", window.visible)
      .Add("client", {window.ClientWidth(), window.ClientHeight()})
      .Add("rect", {window.windowRect.left, window.windowRect.top, window.WindowWidth(), window.WindowHeight()})
      .Add("state", state);
  const std::string text = line.Text();
  // A window seen for the first time gets an empty entry here, which differs from the line's text,
  // so its first state is printed. The entry also tells OnWindowDestroyed that the handle was
  // reported.
  std::string& last = m_printed[window.handle];
  if (text == last) return;
  last = text;
  Write(line);
}

void EventPrinter::OnWindowDestroyed(HWND window) {
  if (m_printed.erase(window) == 0) return;  // not a top-level window
  Write(JsonLine("window-destroyed"));
}

void EventPrinter::OnMessageBox(const headless::MessageBoxRecord& box) {
  JsonLine line("messagebox");
  line.Add("caption", std::wstring_view(box.caption))
      .Add("text", std::wstring_view(box.text))
      .Add("detail", std::wstring_view(box.detail))
      .Add("style", box.style)
      .Add("answer", headless::BoxAnswerName(box.answer))
      .Add("result", box.result);
  if (!box.buttons.empty()) {
    std::vector<std::wstring> texts;
    std::vector<int> ids;
    for (const headless::BoxButton& button : box.buttons) {
      texts.push_back(button.text);
      ids.push_back(button.id);
    }
    line.Add("buttons", texts).Add("button_ids", ids);
    line.Add("check", std::wstring_view(box.checkText)).Add("checked", box.checked);
    if (box.input) {
      // When nothing is recorded as typed, the initial input is printed in its place.
      line.Add("input", std::wstring_view(*box.input)).Add("typed", std::wstring_view(box.typed.value_or(*box.input)));
    }
  }
  Write(line);
}

void EventPrinter::OnUserAction(const headless::UserAction& action, bool effective) {
  JsonLine line("user");
  line.Add("action", headless::ActionName(action.kind)).Add("effective", effective);
  Write(line);
}

void EventPrinter::OnExtractionDirectory(const std::wstring& directory, bool created) {
  // A directory that was not created leaves the earlier one in place for Exit.
  if (created) m_strExtractDir = directory;
  JsonLine line("extract-dir");
  line.Add("path", std::wstring_view(directory)).Add("created", created);
  Write(line);
}

void EventPrinter::OnMissingEntryPage(const std::wstring& name) {
  Write(JsonLine("missing-page").Add("name", std::wstring_view(name)));
}

void EventPrinter::Stalled() { Write(JsonLine("stalled")); }

void EventPrinter::Exit(std::optional<int> code) {
  bool exists = false;
  if (!m_strExtractDir.empty()) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link at the path still counts as
    // existing; the error code keeps a failed lookup from throwing before the exit line is
    // written.
    exists = std::filesystem::exists(std::filesystem::symlink_status(os::ToNativeName(m_strExtractDir), ec));
  }
  JsonLine line("exit");
  line.Add("code", code).Add("extract_dir_exists", exists);
  Write(line);
}

}  // namespace headless_tool
