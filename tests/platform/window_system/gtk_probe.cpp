// The suite's probe on the desktop backend: an Xvfb display of the suite's
// own, and what GTK shows, found through GTK's own calls (a window by its
// title, a message box among the top-level windows).

#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/os/text.h"
#include "tests/desktop/x_session.h"
#include "tests/platform/window_system/backend_probe.h"
// After the system's types: GLib's TRUE and FALSE are macros.
#include <gtk/gtk.h>

namespace corvane_test {
namespace {

// The top-level GTK windows for which `take` is true.
template <class Take>
std::vector<GtkWindow*> TopLevels(Take take) {
  std::vector<GtkWindow*> found;
  GList* all = gtk_window_list_toplevels();
  for (GList* item = all; item != nullptr; item = item->next) {
    if (take(GTK_WINDOW(item->data))) found.push_back(GTK_WINDOW(item->data));
  }
  g_list_free(all);
  return found;
}

gboolean RespondToBox(gpointer data) {
  const auto response = static_cast<GtkResponseType>(GPOINTER_TO_INT(data));
  const std::vector<GtkWindow*> boxes = TopLevels([](GtkWindow* w) { return GTK_IS_MESSAGE_DIALOG(w) != 0; });
  if (boxes.empty()) return G_SOURCE_CONTINUE;  // not up yet
  gtk_dialog_response(GTK_DIALOG(boxes.front()), response);
  return G_SOURCE_REMOVE;
}

// Every widget inside `widget` (itself included) for which `take` is true.
template <class Take>
void FindInside(GtkWidget* widget, Take take, std::vector<GtkWidget*>& found) {
  if (take(widget)) found.push_back(widget);
  if (!GTK_IS_CONTAINER(widget)) return;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* item = children; item != nullptr; item = item->next) FindInside(GTK_WIDGET(item->data), take, found);
  g_list_free(children);
}

gboolean AnswerTaskDialog(gpointer data) {
  const std::vector<GtkWindow*> boxes = TopLevels([](GtkWindow* w) { return GTK_IS_MESSAGE_DIALOG(w) != 0; });
  if (boxes.empty()) return G_SOURCE_CONTINUE;  // not up yet
  const std::unique_ptr<TaskAnswer> answer(static_cast<TaskAnswer*>(data));
  GtkWidget* box = GTK_WIDGET(boxes.front());
  std::vector<GtkWidget*> entries;
  std::vector<GtkWidget*> checks;
  FindInside(
      box, [](GtkWidget* w) { return GTK_IS_ENTRY(w) != 0; }, entries);
  FindInside(
      box, [](GtkWidget* w) { return GTK_IS_CHECK_BUTTON(w) != 0; }, checks);
  if (answer->typed && !entries.empty()) {
    gtk_entry_set_text(GTK_ENTRY(entries.front()), os::ToUtf8(*answer->typed).c_str());
  }
  if (answer->check && !checks.empty()) gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(checks.front()), TRUE);
  gtk_dialog_response(GTK_DIALOG(box), answer->button != 0 ? answer->button : GTK_RESPONSE_DELETE_EVENT);
  return G_SOURCE_REMOVE;
}

}  // namespace

bool BackendReady() {
  // The display has no accessibility bus: GTK's bridge to one would only
  // leave its own start-up allocations to the leak checker.
  ::setenv("NO_AT_BRIDGE", "1", 0);
  // Lives to the end of the run: GTK keeps its connection to the display.
  static const std::unique_ptr<XServer> server = std::make_unique<XServer>();
  return server->Running();
}

void ResetBackend() {}

void AnswerNextBox(Answer answer) {
  GtkResponseType response = GTK_RESPONSE_OK;
  if (answer == Answer::kCancel) response = GTK_RESPONSE_CANCEL;
  if (answer == Answer::kClose) response = GTK_RESPONSE_DELETE_EVENT;
  g_timeout_add(20, RespondToBox, GINT_TO_POINTER(response));
}

void AnswerNextTaskDialog(const TaskAnswer& answer) { g_timeout_add(20, AnswerTaskDialog, new TaskAnswer(answer)); }

std::vector<int> ShownIconSizes(HWND window) {
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  const std::string text = os::ToUtf8(title);
  std::vector<int> sizes;
  for (GtkWindow* shown : TopLevels([&](GtkWindow* w) {
         const gchar* t = gtk_window_get_title(w);
         return t != nullptr && text == t;
       })) {
    GList* icons = gtk_window_get_icon_list(shown);
    for (GList* item = icons; item != nullptr; item = item->next) {
      sizes.push_back(gdk_pixbuf_get_width(GDK_PIXBUF(item->data)));
    }
    g_list_free(icons);
  }
  std::sort(sizes.begin(), sizes.end());
  return sizes;
}

}  // namespace corvane_test
