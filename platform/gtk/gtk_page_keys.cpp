/*
 * Queues the Enter and Escape presses a view receives and checks the page's reports against that
 * queue. The key handler fills it and lets the event travel on; Take removes the press a report
 * matches, so one press backs at most one report. Watch connects the handler, and Stop disconnects
 * it and empties the queue.
 */
#include "platform/gtk/gtk_page_keys.h"

#include "platform/gtk/gtk_state.h"

namespace gtk_backend {
namespace {

// More presses than this that the page has not told of are not kept; the
// oldest goes first.
constexpr std::size_t kMaxPressed = 16;

std::optional<web::PageKey> PageKeyOf(guint keyval) {
  switch (keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
      return web::PageKey::kEnter;
    case GDK_KEY_Escape:
      return web::PageKey::kEscape;
    default:
      return std::nullopt;
  }
}

}  // namespace

void PressedPageKeys::Watch(GtkWidget* view) {
  Stop();
  m_view = view;
  detail::LetWidgetTakeKeysFirst(view);
  g_signal_connect(view, "key-press-event", G_CALLBACK(OnKeyPress), this);
}

void PressedPageKeys::Stop() {
  // The handler is found by `this`, its data. The view is held without a reference, so it must
  // still exist here.
  if (m_view != nullptr) g_signal_handlers_disconnect_by_data(m_view, this);
  m_view = nullptr;
  m_pressed.clear();
}

gboolean PressedPageKeys::OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer self) {
  auto* keys = static_cast<PressedPageKeys*>(self);
  const std::optional<web::PageKey> key = PageKeyOf(event->keyval);
  // Equal time and key mean the same event come back: Return at 5000 is queued once, while Return
  // at 5120 is a new press.
  if (!key || (event->time == keys->m_lastTime && event->keyval == keys->m_lastKeyval)) return FALSE;
  keys->m_lastTime = event->time;
  keys->m_lastKeyval = event->keyval;
  if (keys->m_pressed.size() == kMaxPressed) keys->m_pressed.pop_front();
  keys->m_pressed.push_back(*key);
  return FALSE;  // the view gives it to the page
}

std::optional<web::PageKeyReport> PressedPageKeys::Take(WebKitJavascriptResult* message) {
  JSCValue* value = webkit_javascript_result_get_js_value(message);
  if (!jsc_value_is_string(value)) return std::nullopt;
  gchar* text = jsc_value_to_string(value);
  const std::optional<web::PageKeyReport> report = web::ReadPageKeyReport(text != nullptr ? text : "");
  g_free(text);
  if (!report) return std::nullopt;
  // The oldest press of that key goes, and others keep their place: with Enter, Escape queued, a
  // report of Escape leaves Enter.
  for (auto it = m_pressed.begin(); it != m_pressed.end(); ++it) {
    if (*it != report->key) continue;
    m_pressed.erase(it);
    return report;
  }
  return std::nullopt;
}

}  // namespace gtk_backend
