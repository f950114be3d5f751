// Where the widgets of windows stand, shown or hidden, minimized or
// maximized, and the primary monitor.

#include <algorithm>

#include "platform/gtk/gtk_state.h"

using gtk_backend::detail::Widgets;
using window_core::Window;

namespace {

// GTK sizes stop at what a widget can have.
int WidgetSize(LONG value) { return static_cast<int>(std::clamp<LONG>(value, 1, 32767)); }

// Asks GTK to put a top-level window where its record says.
void PlaceTopLevel(const Window& window, const Widgets& widgets) {
  GtkWindow* widget = GTK_WINDOW(widgets.widget);
  const POINT size = window_core::ClientSize(window);
  gtk_window_move(widget, window.rect.left, window.rect.top);
  gtk_window_resize(widget, WidgetSize(size.x), WidgetSize(size.y));
}

GdkMonitor* PrimaryMonitor() {
  if (!gtk_backend::detail::EnsureGtk()) return nullptr;
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) return nullptr;
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
  return monitor;
}

}  // namespace

namespace gtk_backend::detail {

RECT MonitorRect(bool workArea) {
  GdkMonitor* monitor = PrimaryMonitor();
  if (monitor == nullptr) return {0, 0, 0, 0};
  GdkRectangle area;
  if (workArea) {
    gdk_monitor_get_workarea(monitor, &area);
  } else {
    gdk_monitor_get_geometry(monitor, &area);
  }
  return {area.x, area.y, area.x + area.width, area.y + area.height};
}

void PlaceWidgets(const Window& window) {
  const Widgets* widgets = WidgetsOf(window.handle);
  if (widgets == nullptr) return;
  if (window.parent == nullptr) {
    // A minimized or maximized window stands where the window manager puts it.
    if (!(window.style & (WS_MINIMIZE | WS_MAXIMIZE))) PlaceTopLevel(window, *widgets);
    return;
  }
  const Window* parent = window_core::WindowRecord(window.parent);
  const Widgets* parentWidgets = WidgetsOf(window.parent);
  if (parent == nullptr || parentWidgets == nullptr) return;
  // A child's rectangle is relative to its parent's client area, which in a
  // child window lies inside its borders.
  const RECT parentInsets = parent->parent != nullptr ? FrameInsets(parent->style, parent->exStyle) : RECT{};
  gtk_layout_move(GTK_LAYOUT(parentWidgets->layout), widgets->widget, window.rect.left + parentInsets.left,
                  window.rect.top + parentInsets.top);
  gtk_widget_set_size_request(widgets->widget, WidgetSize(window.rect.right - window.rect.left),
                              WidgetSize(window.rect.bottom - window.rect.top));
  if (widgets->content != nullptr) {
    const RECT insets = FrameInsets(window.style, window.exStyle);
    const POINT size = window_core::ClientSize(window);
    gtk_layout_move(GTK_LAYOUT(widgets->layout), widgets->content, insets.left, insets.top);
    gtk_widget_set_size_request(widgets->content, WidgetSize(size.x), WidgetSize(size.y));
  }
}

void ShowWidgets(const Window& window, int command) {
  const Widgets* widgets = WidgetsOf(window.handle);
  if (widgets == nullptr) return;
  if (!(window.style & WS_VISIBLE)) {
    gtk_widget_hide(widgets->widget);
    return;
  }
  gtk_widget_show(widgets->widget);
  if (window.parent != nullptr) return;
  GtkWindow* gtkWindow = GTK_WINDOW(widgets->widget);
  switch (command) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      gtk_window_iconify(gtkWindow);
      break;
    case SW_SHOWMAXIMIZED:
      gtk_window_maximize(gtkWindow);
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWNOACTIVATE:
      gtk_window_deiconify(gtkWindow);
      gtk_window_unmaximize(gtkWindow);
      break;
    default:
      break;
  }
}

}  // namespace gtk_backend::detail
