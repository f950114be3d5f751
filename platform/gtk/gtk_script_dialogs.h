#pragma once
// A page's alert, confirm and prompt in a web view become the program's
// own dialogs: the engine's dialog is held while the program shows its own
// (BrowserControl::QueueScriptDialog), and closed with its answer. The
// dialog that asks before the page is left (beforeunload) is answered
// "leave" at once: the pages of the original's engine had no say there.

// The system's types come before GLib's, whose TRUE and FALSE are macros.
#include "platform/page_ui.h"

#include <webkit2/webkit2.h>

#include <functional>

namespace gtk_backend {

class PageScriptDialogs {
 public:
  // Queues `dialog` for the program, and calls `done` with its answer.
  using Ask = std::function<void(ScriptDialog dialog, std::function<void(const ScriptDialogAnswer&)> done)>;

  PageScriptDialogs() = default;
  PageScriptDialogs(const PageScriptDialogs&) = delete;
  PageScriptDialogs& operator=(const PageScriptDialogs&) = delete;

  // Takes the script dialogs of `view` until Stop. The object stays where
  // it is meanwhile.
  void Watch(GtkWidget* view, Ask ask);
  void Stop();

 private:
  static gboolean OnScriptDialog(WebKitWebView* view, WebKitScriptDialog* dialog, gpointer self);

  GtkWidget* m_view = nullptr;
  Ask m_ask;
};

}  // namespace gtk_backend
