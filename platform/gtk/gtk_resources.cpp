// Cursors and icons.

#include <utility>

#include "platform/gtk/gtk_state.h"
#include "platform/module_resources.h"

using gtk_backend::detail::GetState;

namespace {

// The system's cursors are objects of their own; their addresses are the
// handles, their names GDK's.
gtk_backend::detail::Icon g_arrowCursor;
gtk_backend::detail::Icon g_waitCursor;

HCURSOR ArrowCursor() { return reinterpret_cast<HCURSOR>(&g_arrowCursor); }
HCURSOR WaitCursor() { return reinterpret_cast<HCURSOR>(&g_waitCursor); }

// A handle is the plain address of an Icon and nothing is checked here, so it must be one that
// this file gave out, and not null where the result is read.
const gtk_backend::detail::Icon* IconOf(HICON icon) { return reinterpret_cast<const gtk_backend::detail::Icon*>(icon); }

}  // namespace

namespace gtk_backend::detail {

void ApplyCursor() {
  if (!EnsureGtk()) return;
  GdkDisplay* display = gdk_display_get_default();
  const HCURSOR current = GetState().cursor;
  // Compared by address with the one wait cursor; for any other handle the null cursor gives the
  // windows their default back.
  GdkCursor* cursor = current == WaitCursor() ? gdk_cursor_new_from_name(display, "wait") : nullptr;
  for (const auto& [handle, window] : GetState().windows) {
    if (window.parent != nullptr) continue;
    if (GdkWindow* gdkWindow = gtk_widget_get_window(window.widget)) gdk_window_set_cursor(gdkWindow, cursor);
  }
  if (cursor != nullptr) g_object_unref(cursor);
}

void ApplyIcons(const Window& window) {
  GList* list = nullptr;
  for (HICON icon : {window.smallIcon, window.bigIcon}) {
    // The list borrows the pixbufs, which stay with their icons; that is why only its nodes are
    // freed below.
    if (icon != nullptr && IconOf(icon)->pixbuf != nullptr) list = g_list_append(list, IconOf(icon)->pixbuf);
  }
  gtk_window_set_icon_list(GTK_WINDOW(window.widget), list);
  g_list_free(list);
}

}  // namespace gtk_backend::detail

HCURSOR LoadCursorW(HINSTANCE instance, WORD cursorId) {
  // Only the system's cursors are known, and those are asked for with a null instance.
  if (instance != nullptr) return nullptr;
  switch (cursorId) {
    case IDC_ARROW:
      return ArrowCursor();
    case IDC_WAIT:
      return WaitCursor();
    default:
      return nullptr;
  }
}

HCURSOR SetCursor(HCURSOR cursor) {
  auto& state = GetState();
  // Null stands for the arrow, so the caller gets a real handle as the previous cursor even on the
  // first call.
  if (state.cursor == nullptr) state.cursor = ArrowCursor();
  const HCURSOR previous = std::exchange(state.cursor, cursor);
  // The windows are walked only on a change; setting the wait cursor twice in a row applies it
  // once.
  if (previous != cursor) gtk_backend::detail::ApplyCursor();
  return previous;
}

HCURSOR GetCursor() {
  auto& state = GetState();
  // After SetCursor(nullptr) too, this puts the arrow back in the state and returns it.
  if (state.cursor == nullptr) state.cursor = ArrowCursor();
  return state.cursor;
}

HANDLE LoadImageW(HINSTANCE instance, WORD id, UINT type, int width, int height, UINT) {
  if (type != IMAGE_ICON) return nullptr;
  const ModuleResources* resources = ResourcesOfModule(instance);
  if (resources == nullptr || !gtk_backend::detail::EnsureGtk()) return nullptr;
  const std::vector<IconImageInfo> images = resources->FindIconGroup(id);
  // An unknown id ends here, so the choice of the best image below has at least one to pick from.
  if (images.empty()) return nullptr;
  // A zero width or height means the system's icon size, each filled in on its own: 0 by 16 keeps
  // the 16.
  if (width == 0) width = GetSystemMetrics(SM_CXICON);
  if (height == 0) height = GetSystemMetrics(SM_CYICON);
  const IconImageInfo* best = BestIconImage(images, width, height);
  GdkPixbuf* pixbuf = gtk_backend::detail::PixbufFromPng(best->png.data(), best->png.size());
  if (pixbuf == nullptr) return nullptr;
  auto icon = std::make_unique<gtk_backend::detail::Icon>();
  icon->pixbuf = pixbuf;
  // The handle is read before the move empties `icon`. The Icon itself stays at its address, so
  // the handle holds while the state's list grows.
  HANDLE handle = icon.get();
  GetState().icons.push_back(std::move(icon));
  return handle;
}
