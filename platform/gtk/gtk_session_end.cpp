// The session or the user ends the program (logout, shutdown, Ctrl+C in a
// terminal, the close box): every top-level window gets the close command,
// and a box or any other modal dialog being shown is answered as if
// closed, so that the program ends the way a user's close ends it and its
// extracted files go with it. A dialog's own loop (the engine's print
// dialog runs one) holds neither off.

#include "platform/gtk/gtk_state.h"

#include <glib-unix.h>  // after the state: GLib's TRUE and FALSE are macros

#include <csignal>

namespace gtk_backend::detail {

void EndModalDialogs() {
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    GtkWindow* window = GTK_WINDOW(item->data);
    if (GTK_IS_DIALOG(window) && gtk_window_get_modal(window) && gtk_widget_get_visible(GTK_WIDGET(window))) {
      gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_DELETE_EVENT);
    }
  }
  g_list_free(windows);
}

namespace {

void CloseTopLevelWindows() {
  for (HWND handle : window_core::WindowsUnder(nullptr)) {
    const window_core::Window* window = window_core::WindowRecord(handle);
    if (window->owner == nullptr && (window->style & WS_SYSMENU)) PostMessageW(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
}

gboolean OnTerminationSignal(gpointer) {
  State& state = GetState();
  state.terminating = true;
  EndModalDialogs();
  CloseTopLevelWindows();
  return G_SOURCE_CONTINUE;
}

// The window of the program's own that a toolkit window is, or null.
HWND ProgramWindowOf(GtkWidget* widget) {
  for (const auto& [handle, widgets] : GetState().widgets) {
    if (widgets.widget == widget) return handle;
  }
  return nullptr;
}

// Every event goes to the toolkit as ever, but for the close box of a
// window of the program's while a modal dialog holds the input: the toolkit
// drops that one, so the dialog is ended here and the window gets its
// close command, which the program's loop takes once the dialog's has
// ended.
void OnEvent(GdkEvent* event, gpointer) {
  if (event->type == GDK_DELETE) {
    GtkWidget* widget = gtk_get_event_widget(event);
    const HWND window = widget != nullptr ? ProgramWindowOf(widget) : nullptr;
    const window_core::Window* record = window != nullptr ? window_core::WindowRecord(window) : nullptr;
    if (record != nullptr && (record->style & WS_SYSMENU) && gtk_grab_get_current() != nullptr) {
      PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      EndModalDialogs();
      return;
    }
  }
  gtk_main_do_event(event);
}

}  // namespace

void HandleTerminationSignals() {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) g_unix_signal_add(signal, OnTerminationSignal, nullptr);
  gdk_event_handler_set(OnEvent, nullptr, nullptr);
}

}  // namespace gtk_backend::detail
