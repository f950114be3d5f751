// The end of a run whose display went away: the X server or the Wayland
// compositor ended, or the connection to it broke. GDK's own answer is to
// end the process at once with 1, leaving the extracted files behind; here
// the program's windows are destroyed first, so that their own destroy
// handling runs, and the process ends with 0, as the program's other
// failures end it.

#include "platform/gtk/gtk_state.h"

#include <gdk/gdkx.h>  // after the state: GLib's TRUE and FALSE are macros
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#include <poll.h>
#include <wayland-client.h>
#endif

#include <cstdio>
#include <cstdlib>

namespace gtk_backend::detail {
namespace {

bool g_bEnding = false;

// Never returns. The display is dead: whatever the toolkit still sends it
// while the windows go is dropped by Xlib.
[[noreturn]] void EndForLostDisplay() {
  g_bEnding = true;
  std::fputs("corvane: the connection to the display was lost\n", stderr);
  // A package still being extracted is stopped by its window's
  // destruction, which waits for the work's end before it deletes the
  // directory.
  for (HWND handle : window_core::WindowsUnder(nullptr)) {
    if (IsWindow(handle)) DestroyWindow(handle);
  }
  RemoveEngineFolders();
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

#ifdef GDK_WINDOWING_WAYLAND
// GDK ends the process itself as soon as it reads from or writes to a
// compositor that is gone, so the hang-up is looked for first: this source
// comes before GDK's own in every pass of the main loop (a higher
// priority), and once it is ready GLib neither prepares nor checks GDK's.
struct HangUpSource {
  GSource source;
  GPollFD poll;
};

bool HungUp(int fd) {
  pollfd state{fd, 0, 0};
  return ::poll(&state, 1, 0) == 1 && (state.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

gboolean HangUpPrepare(GSource* source, gint* timeout) {
  *timeout = -1;
  return HungUp(reinterpret_cast<HangUpSource*>(source)->poll.fd);
}

gboolean HangUpCheck(GSource* source) {
  const GPollFD& poll = reinterpret_cast<HangUpSource*>(source)->poll;
  return (poll.revents & (G_IO_HUP | G_IO_ERR | G_IO_NVAL)) != 0 || HungUp(poll.fd);
}

gboolean HangUpDispatch(GSource*, GSourceFunc, gpointer) { EndForLostDisplay(); }

GSourceFuncs g_hangUpFuncs = {HangUpPrepare, HangUpCheck, HangUpDispatch, nullptr, nullptr, nullptr};

void WatchCompositor(GdkDisplay* display) {
  GSource* source = g_source_new(&g_hangUpFuncs, sizeof(HangUpSource));
  auto* hangUp = reinterpret_cast<HangUpSource*>(source);
  hangUp->poll.fd = wl_display_get_fd(gdk_wayland_display_get_wl_display(display));
  hangUp->poll.events = G_IO_HUP | G_IO_ERR;
  g_source_add_poll(source, &hangUp->poll);
  g_source_set_priority(source, G_PRIORITY_HIGH);
  g_source_attach(source, nullptr);
  g_source_unref(source);
}
#endif

}  // namespace

void WatchForDisplayLoss() {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) return;
  if (GDK_IS_X11_DISPLAY(display)) {
    XSetIOErrorHandler(OnIoError);
    XSetIOErrorExitHandler(GDK_DISPLAY_XDISPLAY(display), OnIoErrorExit, nullptr);
  }
#ifdef GDK_WINDOWING_WAYLAND
  if (GDK_IS_WAYLAND_DISPLAY(display)) WatchCompositor(display);
#endif
}

}  // namespace gtk_backend::detail
