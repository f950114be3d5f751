#include "platform/gtk/gtk_state.h"

#include <gdk/gdkx.h>  // after the state: GLib's TRUE and FALSE are macros
#include <glib-unix.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace gtk_backend::detail {

namespace {

// Where no window manager has shown its frame yet: a sizing frame and a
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
  std::vector<HWND> topLevel;
  for (const auto& [handle, window] : state.windows) {
    if (window.parent == nullptr && window.owner == nullptr && (window.style & WS_SYSMENU)) topLevel.push_back(handle);
  }
  for (HWND handle : topLevel) PostMessageW(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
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

bool EnsureGtk() {
  static const bool opened = [] {
    if (gtk_init_check(nullptr, nullptr)) {
      HandleTerminationSignals();
      return true;
    }
    std::fputs("corvane: cannot open the display\n", stderr);
    return false;
  }();
  return opened;
}

Window* Find(HWND window) {
  if (window == nullptr) return nullptr;
  auto& windows = GetState().windows;
  auto it = windows.find(window);
  return it == windows.end() ? nullptr : &it->second;
}

LONG ClampCoordinate(std::int64_t value) {
  return static_cast<LONG>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

RECT FrameInsets(DWORD style, DWORD exStyle) {
  if (!(style & WS_CHILD) && (style & WS_CAPTION) == WS_CAPTION) {
    const State& state = GetState();
    if (state.frameMeasured) return state.measuredFrame;
    if (!WindowManagerRuns()) return {0, 0, 0, 0};
    return {kDefaultFrame, kDefaultFrame + kDefaultCaption, kDefaultFrame, kDefaultFrame};
  }
  LONG side = (style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) ? kBorder : 0;
  if (exStyle & WS_EX_CLIENTEDGE) side += kEdge;
  if (exStyle & WS_EX_STATICEDGE) side += kBorder;
  return {side, side, side, side};
}

POINT ClientSize(const Window& window) {
  if (window.style & WS_MINIMIZE) return {0, 0};
  const RECT insets = FrameInsets(window.style, window.exStyle);
  const std::int64_t width = std::int64_t{window.rect.right} - window.rect.left - insets.left - insets.right;
  const std::int64_t height = std::int64_t{window.rect.bottom} - window.rect.top - insets.top - insets.bottom;
  return {ClampCoordinate(std::max<std::int64_t>(width, 0)), ClampCoordinate(std::max<std::int64_t>(height, 0))};
}

POINT ClientOriginOnScreen(const Window& window) {
  const RECT screen = ScreenRect(window);
  const RECT insets = FrameInsets(window.style, window.exStyle);
  return {ClampCoordinate(std::int64_t{screen.left} + insets.left),
          ClampCoordinate(std::int64_t{screen.top} + insets.top)};
}

RECT ScreenRect(const Window& window) {
  RECT rect = window.rect;
  if (const Window* parent = Find(window.parent)) {
    const POINT origin = ClientOriginOnScreen(*parent);
    rect.left = ClampCoordinate(std::int64_t{rect.left} + origin.x);
    rect.right = ClampCoordinate(std::int64_t{rect.right} + origin.x);
    rect.top = ClampCoordinate(std::int64_t{rect.top} + origin.y);
    rect.bottom = ClampCoordinate(std::int64_t{rect.bottom} + origin.y);
  }
  return rect;
}

bool IsSelfOrDescendant(HWND ancestor, HWND window) {
  for (const Window* w = Find(window); w != nullptr; w = Find(w->parent)) {
    if (w->handle == ancestor) return true;
  }
  return false;
}

GtkWindow* TopLevelWidget(HWND window) {
  const Window* w = Find(window);
  while (w != nullptr && w->parent != nullptr) w = Find(w->parent);
  return w != nullptr && w->widget != nullptr ? GTK_WINDOW(w->widget) : nullptr;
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
