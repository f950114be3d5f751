// Rectangles, moving and sizing, showing and hiding and the placements of
// minimized and maximized windows, activation, and the screen's metrics.

#include <algorithm>

#include "platform/window_core/core_state.h"

using window_core::ClampCoordinate;
using window_core::ClientOriginOnScreen;
using window_core::ClientSize;
using window_core::Find;
using window_core::Window;
using window_core::detail::GetState;

namespace {

// Where a minimized window sits, off the screen, and its size there.
constexpr RECT kIconicRect{-32000, -32000, -32000 + 160, -32000 + 28};

// The minimized bit is tested first, so it decides if both bits are ever set.
WPARAM SizeType(const Window& window) {
  if (window.style & WS_MINIMIZE) return SIZE_MINIMIZED;
  if (window.style & WS_MAXIMIZE) return SIZE_MAXIMIZED;
  return SIZE_RESTORED;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Changes the state bits and the rectangle for minimize, maximize and
// restore; sends what changed.
void ChangePlacement(HWND window, DWORD newState) {
  Window* w = Find(window);
  if (w == nullptr) return;
  const DWORD oldState = w->style & (WS_MINIMIZE | WS_MAXIMIZE);
  if (oldState == newState) return;
  // The normal rectangle is saved only on leaving the normal state. Going from maximized to
  // minimized keeps the earlier one, so a later restore returns to the size the window had before
  // both.
  if (oldState == 0) w->normalRect = w->rect;
  RECT rect = w->normalRect;
  if (newState & WS_MINIMIZE) {
    rect = kIconicRect;
  } else if (newState & WS_MAXIMIZE) {
    // The frame lies just outside the work area, the client area fills it.
    const RECT area = window_core::Backend().WorkArea().value_or(RECT{});
    const RECT insets = window_core::FrameInsets(w->style, w->exStyle);
    rect = {area.left - insets.left, area.top - insets.left, area.right + insets.right, area.bottom + insets.bottom};
  }
  // The new bits must be in place before ApplyRect runs, because SizeType reads them for the
  // WM_SIZE it sends. Both old bits are cleared first, so minimized and maximized do not add up.
  w->style = (w->style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | newState;
  // WM_SIZE follows even when the client size stays: it carries the new
  // size type.
  window_core::ApplyRect(window, rect, window_core::RectChange::kPlacement);
}

}  // namespace

namespace window_core {

// Stores the rectangle, tells the backend, then sends WM_MOVE and WM_SIZE for what differs. All
// measuring is done before the first message goes out, since a handler may destroy the window. For
// a placement change the old size is set to -1 by -1, which no real client area matches, so
// WM_SIZE is sent even when the size stays.
void ApplyRect(HWND window, const RECT& rect, RectChange change) {
  Window* w = Find(window);
  if (w == nullptr) return;
  const bool placementChanged = change == RectChange::kPlacement;
  // The client area as it was: before a placement change, that of the
  // rectangle and state bits the caller has just replaced.
  const POINT oldSize = placementChanged ? POINT{-1, -1} : ClientSize(*w);
  const POINT oldOrigin = ClientOriginOnScreen(*w);
  const RECT oldRect = w->rect;
  w->rect = rect;
  const POINT newSize = ClientSize(*w);
  const POINT newOrigin = ClientOriginOnScreen(*w);
  if (placementChanged || !SameRect(oldRect, rect)) Backend().WindowPlaced(*w, change);
  if (newOrigin.x != oldOrigin.x || newOrigin.y != oldOrigin.y) {
    POINT origin = newOrigin;
    // WM_MOVE carries the client origin in the parent's client coordinates. Without a parent both
    // ends of the mapping are the screen and the point stays as it is.
    MapWindowPoints(nullptr, w->parent, &origin, 1);
    // The cast to WORD keeps the low 16 bits, so a negative coordinate survives as two's
    // complement: -32000 travels as 33536 and reads as -32000 again when taken as a signed 16-bit
    // value.
    SendMessageW(window, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
  }
  // The WM_MOVE handler may have destroyed the window, so it is looked up again before its style
  // is read.
  if (const Window* after = Find(window); after != nullptr && (newSize.x != oldSize.x || newSize.y != oldSize.y)) {
    SendMessageW(window, WM_SIZE, SizeType(*after),
                 MAKELPARAM(static_cast<WORD>(newSize.x), static_cast<WORD>(newSize.y)));
  }
}

}  // namespace window_core

// Turns the command into three choices, namely whether to show, whether to activate and which
// placement to take, then carries them out in that order of effect: visibility, placement,
// activation. The result is whether the window was visible before, not whether the call succeeded.
BOOL ShowWindow(HWND window, int command) {
  Window* w = Find(window);
  if (w == nullptr) return FALSE;
  const BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  const bool topLevel = w->parent == nullptr;
  bool show = true;
  bool activate = topLevel;
  // Commands that name no placement, such as SW_SHOW and SW_SHOWNA, keep the present one, so a
  // maximized window that was hidden comes back maximized.
  DWORD placement = w->style & (WS_MINIMIZE | WS_MAXIMIZE);
  switch (command) {
    case SW_HIDE:
      show = false;
      activate = false;
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      placement = 0;
      break;
    case SW_SHOWMINIMIZED:
      placement = WS_MINIMIZE;
      break;
    case SW_SHOWMAXIMIZED:
      placement = WS_MAXIMIZE;
      break;
    case SW_SHOWNOACTIVATE:
      placement = 0;
      activate = false;
      break;
    case SW_SHOW:
      break;
    case SW_MINIMIZE:  // the window loses activation
    case SW_SHOWMINNOACTIVE:
      placement = WS_MINIMIZE;
      activate = false;
      break;
    case SW_SHOWNA:
      activate = false;
      break;
    default:
      // An unknown command changes nothing and sends nothing.
      return wasVisible;
  }

  const bool visibilityChanged = show != (wasVisible != FALSE);
  if (visibilityChanged) {
    // The style bit changes before WM_SHOWWINDOW is sent, so a handler that reads the style sees
    // the new visibility.
    w->style = show ? (w->style | WS_VISIBLE) : (w->style & ~WS_VISIBLE);
    SendMessageW(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (!show && GetState().active == window) GetState().active = nullptr;
  }
  if (const Window* after = Find(window)) window_core::Backend().WindowShown(*after, command, visibilityChanged);
  // Handlers run by the steps above and below may destroy the window, hence a fresh lookup after
  // each of them instead of the pointer taken at the start.
  if (Find(window) == nullptr) return wasVisible;
  if (show) ChangePlacement(window, placement);
  if (Find(window) == nullptr) return wasVisible;
  // This test comes before the activation one, so a window that ends up minimized is not activated
  // even when the command asked for it, as with SW_SHOWMINIMIZED.
  if (placement & WS_MINIMIZE) {
    if (GetState().active == window) GetState().active = nullptr;
  } else if (activate) {
    window_core::SetActive(window);
    window_core::Backend().WindowActivated(*Find(window));
  }
  return wasVisible;
}

// The stored handle is checked against the window table, so one that no longer names a window is
// reported as null.
HWND GetActiveWindow() { return Find(GetState().active) != nullptr ? GetState().active : nullptr; }

BOOL GetWindowRect(HWND window, RECT* rect) {
  const Window* w = Find(window);
  if (w == nullptr || rect == nullptr) return FALSE;
  *rect = window_core::ScreenRect(*w);
  return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  const Window* w = Find(window);
  if (w == nullptr || rect == nullptr) return FALSE;
  const POINT size = ClientSize(*w);
  *rect = {0, 0, size.x, size.y};
  return TRUE;
}

// A null window stands for the screen, whose origin is 0, 0. With a client origin of 100, 50 for
// `from` and a null `to`, the point 5, 5 becomes 105, 55. The result packs the offset into two
// 16-bit halves. An unknown window gives 0 and leaves the points alone, but 0 is also the result
// when the two origins coincide.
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
    // Moving keeps the size: a rectangle from 10 to 110 moved to x = 200 ends at 300. The sums are
    // made in 64 bits and then clamped, since coordinates near the limits would overflow an int.
    rect = {x, y, ClampCoordinate(std::int64_t{x} + (std::int64_t{rect.right} - rect.left)),
            ClampCoordinate(std::int64_t{y} + (std::int64_t{rect.bottom} - rect.top))};
  }
  if (!(flags & SWP_NOSIZE)) {
    // Sizing comes after moving because it measures from the new left and top. A negative width or
    // height counts as zero.
    rect.right = ClampCoordinate(std::int64_t{rect.left} + std::max(width, 0));
    rect.bottom = ClampCoordinate(std::int64_t{rect.top} + std::max(height, 0));
  }
  window_core::ApplyRect(window, rect);
  if (flags & SWP_SHOWWINDOW) ShowWindow(window, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (!repaint) flags |= SWP_NOREDRAW;
  return SetWindowPos(window, nullptr, x, y, width, height, flags);
}

// Grows a client rectangle to the window rectangle around it. With insets of 3 at the sides and
// bottom and 22 at the top, 0, 0, 300, 200 becomes -3, -22, 303, 203, so the window is 306 by 225.
// Left and top move too, which is why callers take the size from differences.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (rect == nullptr) return FALSE;
  const RECT insets = window_core::FrameInsets(style, exStyle);
  std::int64_t top = std::int64_t{rect->top} - insets.top;
  if (menu) top -= window_core::Backend().Metrics().menu;
  rect->left = ClampCoordinate(std::int64_t{rect->left} - insets.left);
  rect->top = ClampCoordinate(top);
  rect->right = ClampCoordinate(std::int64_t{rect->right} + insets.right);
  rect->bottom = ClampCoordinate(std::int64_t{rect->bottom} + insets.bottom);
  return TRUE;
}

int GetSystemMetrics(int index) {
  const window_core::ScreenMetrics m = window_core::Backend().Metrics();
  switch (index) {
    case SM_CXSCREEN:
      return m.screenWidth;
    case SM_CYSCREEN:
      return m.screenHeight;
    case SM_CYCAPTION:
      return m.caption;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return m.border;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return m.dialogFrame;
    case SM_CXICON:
    case SM_CYICON:
      // Icon sizes are fixed here and do not come from the backend.
      return 32;
    case SM_CYMENU:
      return m.menu;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return m.frame;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return m.edge;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    default:
      return 0;
  }
}

BOOL SystemParametersInfoW(UINT action, UINT, void* value, UINT) {
  if (action != SPI_GETWORKAREA || value == nullptr) return FALSE;
  const std::optional<RECT> area = window_core::Backend().WorkArea();
  // Without a work area the call fails and the caller's rectangle is left untouched.
  if (!area) return FALSE;
  *static_cast<RECT*>(value) = *area;
  return TRUE;
}
