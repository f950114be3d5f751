#pragma once
// Enter and Escape reach a web view's page before the window's dialog
// manager: the window leaves them to the view when it has the focus, the
// page tells what it did with each through page_keys.js, and the browser
// hands that on (browser_control.h). What a page tells is its own word: a
// report counts only for a key the user pressed in the view and that the
// page has not told of yet.

// The system's types come before GLib's, whose TRUE and FALSE are macros.
#include "platform/web/page_keys.h"
#include "platform/window_system.h"

#include <webkit2/webkit2.h>

#include <deque>
#include <optional>

namespace gtk_backend {

// The message handler that page_keys.js posts to.
inline constexpr char kPageKeysHandler[] = "corvaneKeys";

// The keys pressed in one view that its page has not told of yet.
class PressedPageKeys {
 public:
  PressedPageKeys() = default;
  PressedPageKeys(const PressedPageKeys&) = delete;
  PressedPageKeys& operator=(const PressedPageKeys&) = delete;

  // Follows the keys pressed in `view`, and lets the view have Enter and
  // Escape before its window; until Stop. The object stays where it is
  // meanwhile.
  void Watch(GtkWidget* view);
  void Stop();

  // The report in a message of the page's, when it is one for a key that
  // was pressed and not told of yet.
  std::optional<web::PageKeyReport> Take(WebKitJavascriptResult* message);

 private:
  static gboolean OnKeyPress(GtkWidget* view, GdkEventKey* event, gpointer self);

  GtkWidget* m_view = nullptr;
  std::deque<web::PageKey> m_pressed;
  // The last press seen: the engine hands a key the page did not use back
  // to its window, which gives it to the view once more.
  guint32 m_lastTime = 0;
  guint m_lastKeyval = 0;
};

}  // namespace gtk_backend
