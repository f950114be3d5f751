#include "platform/gtk/gtk_state.h"

#include <gdk/gdkx.h>  // after the state: GLib's TRUE and FALSE are macros
#include <glib-unix.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gtk/gtk_offline.h"

namespace gtk_backend::detail {

namespace {

// Where the window manager has not told its frame: a sizing frame and a
// caption of the usual sizes.
constexpr int kDefaultFrame = 4;
constexpr int kDefaultCaption = 19;
// Borders of child windows, drawn by nobody but kept for the arithmetic.
constexpr int kBorder = 1;
constexpr int kEdge = 2;

// Without a window manager a window has no frame at all.
bool WindowManagerRuns() {
  GdkScreen* screen = gdk_screen_get_default();
  if (screen != nullptr && GDK_IS_X11_SCREEN(screen)) {
    const char* name = gdk_x11_screen_get_window_manager_name(screen);
    return name != nullptr && std::strcmp(name, "unknown") != 0;
  }
  return true;
}

// The session ends the program (logout, shutdown, Ctrl+C in a terminal):
// every top-level window gets the close command, and a box being shown is
// answered as if closed, so that the program ends the way a user's close
// ends it and its extracted files go with it.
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

void HandleTerminationSignals() {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) g_unix_signal_add(signal, OnTerminationSignal, nullptr);
}

}  // namespace

State& GetState() {
  static State state;
  return state;
}

void RemoveEngineFolders() {
  RemoveSandboxFolders();
  RemoveNetworkFilterFolder();
}

bool EnsureGtk() {
  static const bool opened = [] {
    // The window class and the Wayland application ID: the desktop matches
    // the windows with the desktop entry of this name, and shows its icon.
    g_set_prgname(CORVANE_APP_ID);
    if (gtk_init_check(nullptr, nullptr)) {
      HandleTerminationSignals();
      WatchForDisplayLoss();
      NoteSandboxFolders();
      std::atexit(RemoveEngineFolders);
      return true;
    }
    std::fputs("corvane: cannot open the display\n", stderr);
    return false;
  }();
  return opened;
}

Widgets* WidgetsOf(HWND window) {
  auto& widgets = GetState().widgets;
  auto it = widgets.find(window);
  return it == widgets.end() ? nullptr : &it->second;
}

RECT FrameInsets(DWORD style, DWORD exStyle) {
  if (!(style & WS_CHILD) && (style & WS_CAPTION) == WS_CAPTION) {
    State& state = GetState();
    if (state.frameMeasured) return state.measuredFrame;
    if (!EnsureGtk() || !WindowManagerRuns()) return {0, 0, 0, 0};
    if (!state.frameAsked) {
      state.frameAsked = true;
      if (const std::optional<RECT> frame = AskFrameExtents((style & WS_THICKFRAME) != 0)) {
        state.frameMeasured = true;
        state.measuredFrame = *frame;
        return *frame;
      }
    }
    return {kDefaultFrame, kDefaultFrame + kDefaultCaption, kDefaultFrame, kDefaultFrame};
  }
  LONG side = (style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) ? kBorder : 0;
  if (exStyle & WS_EX_CLIENTEDGE) side += kEdge;
  if (exStyle & WS_EX_STATICEDGE) side += kBorder;
  return {side, side, side, side};
}

GtkWindow* TopLevelWidget(HWND window) {
  const window_core::Window* w = window_core::WindowRecord(window);
  while (w != nullptr && w->parent != nullptr) w = window_core::WindowRecord(w->parent);
  const Widgets* widgets = w != nullptr ? WidgetsOf(w->handle) : nullptr;
  return widgets != nullptr && widgets->widget != nullptr ? GTK_WINDOW(widgets->widget) : nullptr;
}

GdkPixbuf* PixbufFromPng(const std::uint8_t* bytes, std::size_t size) {
  if (bytes == nullptr || size == 0) return nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (loader == nullptr) return nullptr;
  GdkPixbuf* pixbuf = nullptr;
  if (gdk_pixbuf_loader_write(loader, bytes, size, nullptr) && gdk_pixbuf_loader_close(loader, nullptr)) {
    pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    if (pixbuf != nullptr) g_object_ref(pixbuf);
  } else {
    gdk_pixbuf_loader_close(loader, nullptr);
  }
  g_object_unref(loader);
  return pixbuf;
}

}  // namespace gtk_backend::detail
