// Rectangles, moving and sizing, showing and hiding, activation, and the
// screen's metrics.

#include <algorithm>

#include "platform/gtk/gtk_state.h"

using gtk_backend::detail::ClampCoordinate;
using gtk_backend::detail::ClientOriginOnScreen;
using gtk_backend::detail::ClientSize;
using gtk_backend::detail::Find;
using gtk_backend::detail::GetState;
using gtk_backend::detail::Window;

namespace {

WPARAM SizeType(const Window& window) {
  if (window.style & WS_MINIMIZE) return SIZE_MINIMIZED;
  if (window.style & WS_MAXIMIZE) return SIZE_MAXIMIZED;
  return SIZE_RESTORED;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// GTK sizes stop at what a widget can have.
int WidgetSize(LONG value) { return static_cast<int>(std::clamp<LONG>(value, 1, 32767)); }

// Asks GTK to put a top-level window where its record says.
void PlaceTopLevel(const Window& window) {
  GtkWindow* widget = GTK_WINDOW(window.widget);
  const POINT size = ClientSize(window);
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

}  // namespace

namespace gtk_backend::detail {

void PlaceWidgets(const Window& window) {
  const Window* parent = Find(window.parent);
  if (parent == nullptr) return;
  // A child's rectangle is relative to its parent's client area, which in a
  // child window lies inside its borders.
  const RECT parentInsets = parent->parent != nullptr ? FrameInsets(parent->style, parent->exStyle) : RECT{};
  gtk_layout_move(GTK_LAYOUT(parent->layout), window.widget, window.rect.left + parentInsets.left,
                  window.rect.top + parentInsets.top);
  gtk_widget_set_size_request(window.widget, WidgetSize(window.rect.right - window.rect.left),
                              WidgetSize(window.rect.bottom - window.rect.top));
  if (window.content != nullptr) {
    const RECT insets = FrameInsets(window.style, window.exStyle);
    const POINT size = ClientSize(window);
    gtk_layout_move(GTK_LAYOUT(window.layout), window.content, insets.left, insets.top);
    gtk_widget_set_size_request(window.content, WidgetSize(size.x), WidgetSize(size.y));
  }
}

void FillParent(HWND window) {
  Window* w = Find(window);
  if (w == nullptr || w->parent == nullptr) return;
  w->fillsParent = true;
  RECT client;
  GetClientRect(w->parent, &client);
  SetWindowPos(window, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ApplyRect(HWND window, const RECT& rect, bool fromSystem) {
  Window* w = Find(window);
  if (w == nullptr) return;
  const POINT oldSize = ClientSize(*w);
  const POINT oldOrigin = ClientOriginOnScreen(*w);
  const bool changed = !SameRect(w->rect, rect);
  w->rect = rect;
  const POINT newSize = ClientSize(*w);
  const POINT newOrigin = ClientOriginOnScreen(*w);
  if (changed && !fromSystem) {
    if (w->parent == nullptr) {
      PlaceTopLevel(*w);
    } else {
      PlaceWidgets(*w);
    }
  }
  if (newSize.x != oldSize.x || newSize.y != oldSize.y) {
    // Windows that cover their parent follow it.
    std::vector<HWND> fillers;
    for (const auto& [handle, child] : GetState().windows) {
      if (child.parent == window && child.fillsParent) fillers.push_back(handle);
    }
    for (HWND filler : fillers) FillParent(filler);
  }
  if (newOrigin.x != oldOrigin.x || newOrigin.y != oldOrigin.y) {
    POINT origin = newOrigin;
    if (const Window* after = Find(window)) MapWindowPoints(nullptr, after->parent, &origin, 1);
    SendMessageW(window, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
  }
  if (const Window* after = Find(window); after != nullptr && (newSize.x != oldSize.x || newSize.y != oldSize.y)) {
    SendMessageW(window, WM_SIZE, SizeType(*after),
                 MAKELPARAM(static_cast<WORD>(newSize.x), static_cast<WORD>(newSize.y)));
  }
}

}  // namespace gtk_backend::detail

BOOL ShowWindow(HWND window, int command) {
  Window* w = Find(window);
  if (w == nullptr) return FALSE;
  const BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  const bool topLevel = w->parent == nullptr;
  bool show = true;
  bool activate = topLevel;
  switch (command) {
    case SW_HIDE:
      show = false;
      activate = false;
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOW:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMAXIMIZED:
    case SW_MINIMIZE:
      break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWMINNOACTIVE:
    case SW_SHOWNA:
      activate = false;
      break;
    default:
      return wasVisible;
  }
  if (show != (wasVisible != FALSE)) {
    w->style = show ? (w->style | WS_VISIBLE) : (w->style & ~WS_VISIBLE);
    SendMessageW(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (!show && GetState().active == window) GetState().active = nullptr;
  }
  w = Find(window);
  if (w == nullptr) return wasVisible;
  if (!show) {
    gtk_widget_hide(w->widget);
    return wasVisible;
  }
  gtk_widget_show(w->widget);
  if (topLevel) {
    GtkWindow* gtkWindow = GTK_WINDOW(w->widget);
    switch (command) {
      case SW_SHOWMINIMIZED:
      case SW_MINIMIZE:
      case SW_SHOWMINNOACTIVE:
        gtk_window_iconify(gtkWindow);
        activate = false;
        break;
      case SW_SHOWMAXIMIZED:
        gtk_window_maximize(gtkWindow);
        break;
      case SW_SHOWNORMAL:
      case SW_RESTORE:
        gtk_window_deiconify(gtkWindow);
        gtk_window_unmaximize(gtkWindow);
        break;
      default:
        break;
    }
    if (activate) {
      gtk_window_present(gtkWindow);
      GetState().active = window;
    }
  }
  return wasVisible;
}

HWND GetActiveWindow() { return Find(GetState().active) != nullptr ? GetState().active : nullptr; }

BOOL GetWindowRect(HWND window, RECT* rect) {
  const Window* w = Find(window);
  if (w == nullptr || rect == nullptr) return FALSE;
  *rect = gtk_backend::detail::ScreenRect(*w);
  return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  const Window* w = Find(window);
  if (w == nullptr || rect == nullptr) return FALSE;
  const POINT size = ClientSize(*w);
  *rect = {0, 0, size.x, size.y};
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  POINT fromOrigin{0, 0};
  POINT toOrigin{0, 0};
  if (from != nullptr) {
    const Window* w = Find(from);
    if (w == nullptr) return 0;
    fromOrigin = ClientOriginOnScreen(*w);
  }
  if (to != nullptr) {
    const Window* w = Find(to);
    if (w == nullptr) return 0;
    toOrigin = ClientOriginOnScreen(*w);
  }
  const LONG dx = fromOrigin.x - toOrigin.x;
  const LONG dy = fromOrigin.y - toOrigin.y;
  for (UINT i = 0; points != nullptr && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return static_cast<int>(MAKELPARAM(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags) {
  const Window* w = Find(window);
  if (w == nullptr) return FALSE;
  RECT rect = w->rect;
  if (!(flags & SWP_NOMOVE)) {
    rect = {x, y, ClampCoordinate(std::int64_t{x} + (std::int64_t{rect.right} - rect.left)),
            ClampCoordinate(std::int64_t{y} + (std::int64_t{rect.bottom} - rect.top))};
  }
  if (!(flags & SWP_NOSIZE)) {
    rect.right = ClampCoordinate(std::int64_t{rect.left} + std::max(width, 0));
    rect.bottom = ClampCoordinate(std::int64_t{rect.top} + std::max(height, 0));
  }
  gtk_backend::detail::ApplyRect(window, rect);
  if (flags & SWP_SHOWWINDOW) ShowWindow(window, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (!repaint) flags |= SWP_NOREDRAW;
  return SetWindowPos(window, nullptr, x, y, width, height, flags);
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD exStyle) {
  if (rect == nullptr) return FALSE;  // no window here has a menu bar to add
  const RECT insets = gtk_backend::detail::FrameInsets(style, exStyle);
  rect->left = ClampCoordinate(std::int64_t{rect->left} - insets.left);
  rect->top = ClampCoordinate(std::int64_t{rect->top} - insets.top);
  rect->right = ClampCoordinate(std::int64_t{rect->right} + insets.right);
  rect->bottom = ClampCoordinate(std::int64_t{rect->bottom} + insets.bottom);
  return TRUE;
}

int GetSystemMetrics(int index) {
  const RECT frame = gtk_backend::detail::FrameInsets(WS_CAPTION | WS_THICKFRAME, 0);
  switch (index) {
    case SM_CXSCREEN: {
      const RECT screen = MonitorRect(false);
      return screen.right - screen.left;
    }
    case SM_CYSCREEN: {
      const RECT screen = MonitorRect(false);
      return screen.bottom - screen.top;
    }
    case SM_CYCAPTION:
      return frame.top - frame.bottom;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME:
      return frame.left;
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    case SM_CYMENU:
      return 0;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    default:
      return 0;
  }
}

BOOL SystemParametersInfoW(UINT action, UINT, void* value, UINT) {
  if (action != SPI_GETWORKAREA || value == nullptr) return FALSE;
  const RECT area = MonitorRect(true);
  if (area.right <= area.left) return FALSE;
  *static_cast<RECT*>(value) = area;
  return TRUE;
}
