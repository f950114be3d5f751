// How far a window's client area is inset from its window rectangle: for
// a captioned top-level window the window manager's frame (asked of it
// once, gtk_frame_extents.cpp, or measured on a mapped window), for the
// others the borders the styles ask for.

#include "platform/gtk/gtk_state.h"

#include <gdk/gdkx.h>  // after the state: GLib's TRUE and FALSE are macros

#include <cstring>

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

}  // namespace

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

}  // namespace gtk_backend::detail
