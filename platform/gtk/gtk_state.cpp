// The backend's state and the widgets of each window.

#include "platform/gtk/gtk_state.h"

namespace gtk_backend::detail {

State& GetState() {
  static State state;
  return state;
}

Widgets* WidgetsOf(HWND window) {
  auto& widgets = GetState().widgets;
  auto it = widgets.find(window);
  // The pointer is into the map: adding or removing other windows leaves it good, erasing this one
  // ends it.
  return it == widgets.end() ? nullptr : &it->second;
}

// Climbs parent links, not owner ones, so a child of an owned window gives that window's
// GtkWindow.
GtkWindow* TopLevelWidget(HWND window) {
  const window_core::Window* w = window_core::WindowRecord(window);
  while (w != nullptr && w->parent != nullptr) w = window_core::WindowRecord(w->parent);
  const Widgets* widgets = w != nullptr ? WidgetsOf(w->handle) : nullptr;
  return widgets != nullptr && widgets->widget != nullptr ? GTK_WINDOW(widgets->widget) : nullptr;
}

}  // namespace gtk_backend::detail
