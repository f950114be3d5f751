// The session ends the program (logout, shutdown, Ctrl+C in a terminal):
// every top-level window gets the close command, and a box being shown is
// answered as if closed, so that the program ends the way a user's close
// ends it and its extracted files go with it.

#include "platform/gtk/gtk_state.h"

#include <glib-unix.h>  // after the state: GLib's TRUE and FALSE are macros

#include <csignal>

namespace gtk_backend::detail {
namespace {

gboolean OnTerminationSignal(gpointer) {
  State& state = GetState();
  state.terminating = true;
  if (state.runningBox != nullptr) gtk_dialog_response(GTK_DIALOG(state.runningBox), GTK_RESPONSE_DELETE_EVENT);
  for (HWND handle : window_core::WindowsUnder(nullptr)) {
    const window_core::Window* window = window_core::WindowRecord(handle);
    if (window->owner == nullptr && (window->style & WS_SYSMENU)) PostMessageW(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace

void HandleTerminationSignals() {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) g_unix_signal_add(signal, OnTerminationSignal, nullptr);
}

}  // namespace gtk_backend::detail
