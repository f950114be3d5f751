#pragma once
// Whether a web view's page answers. While a page is shown, it is asked a
// question of no consequence every second (a script of no effect, in a
// world of our own); a page that has not answered one for kBusyAfter is
// busy: its script keeps it from answering, and `busy` is called, once. The
// user's answer (Asked) lets it be called again only kAskAgainAfter later.
// The time a dialog of the page's own is up for the user does not count:
// the page waits for the user then.

// The system's types come before GLib's, whose TRUE and FALSE are macros.
#include "platform/window_system.h"

#include <webkit2/webkit2.h>

#include <functional>
#include <memory>

namespace gtk_backend {

// A dialog of the page's own that other glue than the program's dialogs
// shows (showModalDialog's window) is up for the user, or has gone: the
// page waits for the user meanwhile. Nothing for a view that is not watched.
void NotePageDialog(WebKitWebView* view, bool up);

class PageResponsiveness {
 public:
  // Microseconds, as GLib's monotonic clock counts.
  static constexpr gint64 kBusyAfter = 5'000'000;
  static constexpr gint64 kAskAgainAfter = 10'000'000;

  PageResponsiveness() = default;
  PageResponsiveness(const PageResponsiveness&) = delete;
  PageResponsiveness& operator=(const PageResponsiveness&) = delete;
  ~PageResponsiveness() { Stop(); }

  // Follows the page of `view` from its next Start to Stop: `busy` is
  // called when the page is busy. The object stays where it is meanwhile.
  void Watch(GtkWidget* view, std::function<void()> busy);
  void Stop();

  // A document of the page has begun: its engine is there to answer.
  void Start();
  // The page's engine is gone (stopped, or it ended): nothing to ask until
  // the next Start.
  void Pause();

  // A dialog of the page goes to the user, and was answered: `shown` when
  // it was up for the user, who kept the page waiting meanwhile.
  void DialogShowing();
  void DialogDone(bool shown);

  // Whether the page has not answered for kBusyAfter.
  bool Busy() const;
  // The user was asked about the busy page.
  void Asked();

 private:
  struct Alive {
    PageResponsiveness* watcher;
  };
  static gboolean OnTick(gpointer self);
  static void OnAnswer(GObject* view, GAsyncResult* result, gpointer alive);
  void Ask();

  GtkWidget* m_view = nullptr;
  std::function<void()> m_busy;
  int m_dialogsShowing = 0;
  guint m_tick = 0;
  bool m_started = false;
  // The question out, and since when it (or the page's last dialog) counts.
  std::shared_ptr<Alive> m_alive;
  gint64 m_since = 0;
  // The user is being asked, and when they last answered.
  bool m_userAsked = false;
  gint64 m_userAnswered = 0;
};

}  // namespace gtk_backend
