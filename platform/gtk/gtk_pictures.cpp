// The pictures windows show: the cursor, a top-level window's icons, a
// static's bitmap, from the PNG files of the program's resources.

#include <vector>

#include "platform/gtk/gtk_state.h"

namespace gtk_backend::detail {
namespace {

// A pixbuf from the bytes of a PNG file; null when they do not decode.
GdkPixbuf* PixbufFromPng(const std::uint8_t* bytes, std::size_t size) {
  if (bytes == nullptr || size == 0) return nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (loader == nullptr) return nullptr;
  GdkPixbuf* pixbuf = nullptr;
  if (gdk_pixbuf_loader_write(loader, bytes, size, nullptr) && gdk_pixbuf_loader_close(loader, nullptr)) {
    pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    // The loader owns the pixbuf it returns; this reference keeps it past the loader's release,
    // and the caller has to give it back.
    if (pixbuf != nullptr) g_object_ref(pixbuf);
  } else {
    gdk_pixbuf_loader_close(loader, nullptr);
  }
  g_object_unref(loader);
  return pixbuf;
}

}  // namespace

void ApplyCursor() {
  if (!EnsureGtk()) return;
  GdkDisplay* display = gdk_display_get_default();
  const bool wait = window_core::KindOfCursor(GetCursor()) == window_core::CursorKind::kWait;
  // Any cursor but the wait one becomes null, which makes a GDK window fall back to its default
  // cursor.
  GdkCursor* cursor = wait ? gdk_cursor_new_from_name(display, "wait") : nullptr;
  for (const auto& [handle, widgets] : GetState().widgets) {
    const window_core::Window* window = window_core::WindowRecord(handle);
    // Child windows are passed over: GDK shows the parent's cursor over a window that has none of
    // its own.
    if (window == nullptr || window->parent != nullptr) continue;
    // A widget has no GDK window until it is realized, so such a window is left out of this pass.
    if (GdkWindow* gdkWindow = gtk_widget_get_window(widgets.widget)) gdk_window_set_cursor(gdkWindow, cursor);
  }
  if (cursor != nullptr) g_object_unref(cursor);
}

void ApplyIcons(const window_core::Window& window) {
  const Widgets* widgets = WidgetsOf(window.handle);
  if (widgets == nullptr || window.parent != nullptr) return;
  GList* list = nullptr;
  std::vector<GdkPixbuf*> pixbufs;
  // Both sizes go into one list, from which GTK picks by the size it needs. A missing or
  // undecodable icon is left out; with neither, the null list takes the window's own icons away.
  for (HICON handle : {window.smallIcon, window.bigIcon}) {
    const window_core::Icon* icon = window_core::IconOf(handle);
    if (icon == nullptr) continue;
    if (GdkPixbuf* pixbuf = PixbufFromPng(icon->image.png.data(), icon->image.png.size())) {
      pixbufs.push_back(pixbuf);
      list = g_list_append(list, pixbuf);
    }
  }
  gtk_window_set_icon_list(GTK_WINDOW(widgets->widget), list);
  g_list_free(list);
  // The list holds no references itself and GTK takes its own, so those from decoding are dropped
  // only after the icons are set.
  for (GdkPixbuf* pixbuf : pixbufs) g_object_unref(pixbuf);
}

void ShowBitmap(const window_core::Window& window, const BitmapInfo& bitmap) {
  const Widgets* widgets = WidgetsOf(window.handle);
  if (widgets == nullptr || widgets->content == nullptr || !GTK_IS_IMAGE(widgets->content)) return;
  GdkPixbuf* pixbuf = PixbufFromPng(bitmap.png.data(), bitmap.png.size());
  // A picture that does not decode leaves the one already shown in place.
  if (pixbuf == nullptr) return;
  gtk_image_set_from_pixbuf(GTK_IMAGE(widgets->content), pixbuf);
  // The image widget holds its own reference by now.
  g_object_unref(pixbuf);
}

}  // namespace gtk_backend::detail
