/*
 * Finds out whether a page's engine still answers, by a timer that runs a tiny script and watches
 * for its completion. Watch starts the timer, but questions go out only after Start; at most one
 * is current, and its answer clears the way for the next tick's. The question and its pending
 * callback share a small record, through which Pause cuts a late answer off from the watcher.
 */
#include "platform/gtk/gtk_page_responsiveness.h"

namespace gtk_backend {
namespace {

// The world of our own in which the question is asked, and the question.
constexpr char kWorld[] = "corvane-responsiveness";
constexpr char kQuestion[] = "0";
// The watcher of a view, on the view.
constexpr char kWatcherKey[] = "corvane-responsiveness";

}  // namespace

void NotePageDialog(WebKitWebView* view, bool up) {
  auto* watcher = static_cast<PageResponsiveness*>(g_object_get_data(G_OBJECT(view), kWatcherKey));
  if (watcher == nullptr) return;
  if (up) {
    watcher->DialogShowing();
  } else {
    watcher->DialogDone(true);
  }
}

void PageResponsiveness::Watch(GtkWidget* view, std::function<void()> busy) {
  Stop();
  m_view = view;
  m_busy = std::move(busy);
  // The view keeps a bare pointer, which NotePageDialog looks up; Stop takes it off again.
  g_object_set_data(G_OBJECT(view), kWatcherKey, this);
  m_tick = g_timeout_add_seconds(1, OnTick, this);
}

void PageResponsiveness::Stop() {
  if (m_tick != 0) g_source_remove(m_tick);
  m_tick = 0;
  Pause();
  if (m_view != nullptr) g_object_set_data(G_OBJECT(m_view), kWatcherKey, nullptr);
  m_view = nullptr;
  m_busy = nullptr;
  m_dialogsShowing = 0;
}

void PageResponsiveness::Start() {
  // A question put to the previous document is dropped, so the next tick asks the new one with a
  // fresh start time.
  Pause();
  m_started = true;
  m_userAsked = false;
}

void PageResponsiveness::Pause() {
  // An answer still to come is of a page that is gone.
  if (m_alive) m_alive->watcher = nullptr;
  m_alive.reset();
  m_started = false;
}

void PageResponsiveness::DialogShowing() { ++m_dialogsShowing; }

void PageResponsiveness::DialogDone(bool shown) {
  // Stays at zero when Stop has already reset the count while a dialog was up.
  if (m_dialogsShowing > 0) --m_dialogsShowing;
  // The question out counts from the user's answer.
  if (shown) m_since = g_get_monotonic_time();
}

// Counts from the question or the last dialog shown: asked at 10 s with a dialog answered at 13 s,
// the page is busy from 18 s.
bool PageResponsiveness::Busy() const {
  if (!m_started || !m_alive || m_dialogsShowing > 0) return false;
  return g_get_monotonic_time() - m_since >= kBusyAfter;
}

void PageResponsiveness::Asked() {
  m_userAsked = false;
  m_userAnswered = g_get_monotonic_time();
}

gboolean PageResponsiveness::OnTick(gpointer self) {
  auto* watcher = static_cast<PageResponsiveness*>(self);
  if (!watcher->m_started || watcher->m_view == nullptr) return G_SOURCE_CONTINUE;
  const gint64 now = g_get_monotonic_time();
  if (!watcher->m_alive) {
    watcher->Ask();
    return G_SOURCE_CONTINUE;
  }
  if (watcher->Busy() && !watcher->m_userAsked && now - watcher->m_userAnswered >= kAskAgainAfter) {
    // Set before the call, so that a tick during it does not call again. Asked clears it: answered
    // at 20 s, the next call comes at 30 s at the earliest.
    watcher->m_userAsked = true;
    watcher->m_busy();
  }
  return G_SOURCE_CONTINUE;
}

void PageResponsiveness::Ask() {
  m_alive = std::make_shared<Alive>(Alive{this});
  m_since = g_get_monotonic_time();
  // The callback gets a counted pointer of its own on the heap, so the record outlives a Pause or
  // the watcher itself; OnAnswer frees it.
  webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(m_view), kQuestion, -1, kWorld, nullptr, nullptr, OnAnswer,
                                      new std::shared_ptr<Alive>(m_alive));
}

void PageResponsiveness::OnAnswer(GObject* view, GAsyncResult* result, gpointer alive) {
  const std::unique_ptr<std::shared_ptr<Alive>> held(static_cast<std::shared_ptr<Alive>*>(alive));
  // Whatever the answer, even an error: the page's engine has answered.
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
  if (value != nullptr) g_object_unref(value);
  PageResponsiveness* watcher = (*held)->watcher;
  // An answer to a dropped question finds no watcher, and must not clear a newer question.
  if (watcher == nullptr || watcher->m_alive != *held) return;
  watcher->m_alive.reset();
}

}  // namespace gtk_backend
