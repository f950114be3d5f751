// The end of a run whose display went away: the X server ended, or the
// connection to it broke. GDK's own answer is to end the process at once
// with 1, leaving the extracted files behind; here the program's windows
// are destroyed first, so that their own destroy handling runs, and the
// process ends with 0, as the program's other failures end it.

#include "platform/gtk/gtk_state.h"

#include <gdk/gdkx.h>  // after the state: GLib's TRUE and FALSE are macros

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace gtk_backend::detail {
namespace {

bool g_bEnding = false;

// Never returns. The display is dead: whatever the toolkit still sends it
// while the windows go is dropped by Xlib.
[[noreturn]] void EndForLostDisplay() {
  g_bEnding = true;
  std::fputs("corvane: the connection to the display was lost\n", stderr);
  std::vector<HWND> topLevel;
  for (const auto& [handle, window] : window_core::Windows()) {
    if (window.parent == nullptr) topLevel.push_back(handle);
  }
  for (HWND handle : topLevel) {
    if (window_core::Find(handle) != nullptr) DestroyWindow(handle);
  }
  RemoveSandboxFolders();
  std::fflush(nullptr);
  // Not exit(): the toolkit's and the engine's exit handlers would talk to
  // the display again.
  std::_Exit(0);
}

// Xlib calls this when the connection fails, from inside whatever call
// found out. Called again while the windows go, it returns, and Xlib then
// treats the display as dead instead of ending the process (below).
int OnIoError(Display*) {
  if (!g_bEnding) EndForLostDisplay();
  return 0;
}

void OnIoErrorExit(Display*, void*) {}

}  // namespace

void WatchForDisplayLoss() {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return;
  XSetIOErrorHandler(OnIoError);
  XSetIOErrorExitHandler(GDK_DISPLAY_XDISPLAY(display), OnIoErrorExit, nullptr);
}

}  // namespace gtk_backend::detail
