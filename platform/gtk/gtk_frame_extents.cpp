// The frame a window manager puts around a captioned window, asked of the
// manager before any such window is shown, so that a window is sized and
// centred with the manager's frame rather than an assumed one.

#include "platform/gtk/gtk_state.h"

#include <X11/Xatom.h>  // after the state: GLib's TRUE and FALSE are macros
#include <gdk/gdkx.h>

#include <chrono>

namespace gtk_backend::detail {
namespace {

// A manager that announces the request answers at once; one that does not
// answer in this time is not waited for again.
constexpr auto kAnswerTimeout = std::chrono::milliseconds(1000);
constexpr gulong kPollMicroseconds = 5000;

// _NET_FRAME_EXTENTS of the window: left, right, top, bottom.
std::optional<RECT> ReadFrameExtents(Display* display, ::Window window, Atom extents) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int status =
      XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data);
  std::optional<RECT> frame;
  if (status == Success && type == XA_CARDINAL && format == 32 && count == 4 && data != nullptr) {
    // Format 32 comes as longs, whatever their size.
    const auto* values = reinterpret_cast<const long*>(data);
    if (values[0] >= 0 && values[1] >= 0 && values[2] >= 0 && values[3] >= 0 && values[0] < 1000 && values[1] < 1000 &&
        values[2] < 1000 && values[3] < 1000) {
      frame = RECT{static_cast<LONG>(values[0]), static_cast<LONG>(values[2]), static_cast<LONG>(values[1]),
                   static_cast<LONG>(values[3])};
    }
  }
  if (data != nullptr) XFree(data);
  return frame;
}

}  // namespace

std::optional<RECT> AskFrameExtents(bool resizable) {
  GdkScreen* screen = EnsureGtk() ? gdk_screen_get_default() : nullptr;
  if (screen == nullptr || !GDK_IS_X11_SCREEN(screen) ||
      !gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_REQUEST_FRAME_EXTENTS"))) {
    return std::nullopt;
  }
  // A window like the program's own, realized but never shown.
  GtkWidget* probe = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_decorated(GTK_WINDOW(probe), TRUE);
  gtk_window_set_resizable(GTK_WINDOW(probe), resizable);
  gtk_widget_realize(probe);
  GdkWindow* gdkWindow = gtk_widget_get_window(probe);
  GdkDisplay* gdkDisplay = gdk_window_get_display(gdkWindow);
  Display* display = GDK_DISPLAY_XDISPLAY(gdkDisplay);
  const ::Window window = GDK_WINDOW_XID(gdkWindow);
  const Atom extents = gdk_x11_get_xatom_by_name_for_display(gdkDisplay, "_NET_FRAME_EXTENTS");

  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = window;
  request.xclient.message_type = gdk_x11_get_xatom_by_name_for_display(gdkDisplay, "_NET_REQUEST_FRAME_EXTENTS");
  request.xclient.format = 32;
  XSendEvent(display, GDK_WINDOW_XID(gdk_screen_get_root_window(screen)), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &request);
  XFlush(display);

  // The answer is a property on the window; it is read, not waited for as
  // an event, so that GTK's own events stay in its queue.
  std::optional<RECT> frame;
  const auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
  while (!(frame = ReadFrameExtents(display, window, extents)) && std::chrono::steady_clock::now() < deadline) {
    g_usleep(kPollMicroseconds);
  }
  gtk_widget_destroy(probe);
  return frame;
}

}  // namespace gtk_backend::detail
