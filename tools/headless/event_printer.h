#pragma once
// Turns what the headless window system and the program report into the
// JSON lines of corvane-headless, in the order it happens:
//
//   {"event":"window","visible":false,"client":[w,h],"rect":[x,y,w,h],"state":"normal"}
//       a top-level window was made, or its visibility, size, position or
//       state (normal, minimized, maximized) changed
//   {"event":"window-destroyed"}
//   {"event":"messagebox","caption":"...","text":"...","detail":"...","style":16,"answer":"ok","result":1}
//       "detail": what the box says under its text (the cause of a failure), "" for nothing; a task
//       dialog (a page's dialog, the question about a busy page) has besides its "buttons" (texts),
//       "button_ids", "check" (its check box's text, "" for none), "checked", and with an input
//       line "input" (what it started with) and "typed" (what it held); "result" is the button's ID
//   {"event":"extract-dir","path":"...","created":true}
//   {"event":"missing-page","name":"..."}  the entry page is not in the package: a page of ours shows
//   {"event":"user","action":"close","effective":true}
//   {"event":"stalled"}  the program waits for input that will never come
//   {"event":"exit","code":0,"extract_dir_exists":false}  always last
//
// The browser's events (content_events.h) write lines of their own:
//
//   {"event":"navigate","path":"..."}, {"event":"document-complete","url":"..."}
//   {"event":"zoom","percent":95}  the page was zoomed to fit a small work area
//   {"event":"page-step","kind":"confirm","text":"...","accepted":true}
//       what a dialog of the page's script got ("returned": a prompt's text, which is null when
//       not accepted); {"event":"page-step","kind":"busy","stopped":true} for a busy script
//
// Other reporters may write lines of their own
// through Write, so that every line keeps its place in the order.

#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "app/run_observer.h"
#include "platform/headless/headless_control.h"
#include "tools/headless/json_line.h"

namespace headless_tool {

class EventPrinter : public headless::Observer, public app::RunObserver {
 public:
  explicit EventPrinter(std::FILE* out) : m_out(out) {}

  void OnWindowChanged(const headless::WindowState& window) override;
  void OnWindowDestroyed(HWND window) override;
  void OnMessageBox(const headless::MessageBoxRecord& box) override;
  void OnUserAction(const headless::UserAction& action, bool effective) override;
  void OnExtractionDirectory(const std::wstring& directory, bool created) override;
  void OnMissingEntryPage(const std::wstring& name) override;

  void Stalled();
  // `code` is empty when the run was stopped. Whether the directory this
  // run created is still there.
  void Exit(std::optional<int> code);

  void Write(const JsonLine& line) { line.WriteTo(m_out); }

 private:
  std::FILE* m_out;
  // The last state printed of each top-level window.
  std::map<HWND, std::string> m_printed;
  std::wstring m_strExtractDir;
};

}  // namespace headless_tool
