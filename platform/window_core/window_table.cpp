// The table of windows and icons, the arithmetic of their rectangles, and
// what the core offers its backend.

#include <algorithm>

#include "platform/backend.h"
#include "platform/window_core/core_state.h"

namespace window_core {

namespace detail {

// Keeps the window records in one State, built on the first call, and works out client and screen
// positions from them. Lookups by handle go through Find. The geometry climbs parent links:
// ScreenRect asks ClientOriginOnScreen for the parent's origin, which calls ScreenRect on that
// parent in turn, until a window has no live parent. Frame sizes come from the backend.
State& GetState() {
  static State state = [] {
    State initial;
    initial.cursor = ArrowCursor();
    return initial;
  }();
  return state;
}

}  // namespace detail

using detail::GetState;

WindowBackend& Backend() { return platform::InstalledBackend(); }

// The pointer leads into a map node: adding or erasing other windows leaves it valid, but it
// dangles once this window's record is erased.
Window* Find(HWND window) {
  if (window == nullptr) return nullptr;
  auto& windows = GetState().windows;
  auto it = windows.find(window);
  return it == windows.end() ? nullptr : &it->second;
}

const std::map<HWND, Window>& Windows() { return GetState().windows; }

const Window* WindowRecord(HWND window) { return Find(window); }

std::vector<HWND> WindowsUnder(HWND parent) {
  return WindowsInOrder([parent](const Window& w) { return w.parent == parent; });
}

void PlacedBySystem(HWND window, const RECT& rect) { ApplyRect(window, rect, RectChange::kBySystem); }

void ActivatedBySystem(HWND window) { SetActive(window); }

const Icon* IconOf(HICON icon) { return reinterpret_cast<const Icon*>(icon); }

// Sends no messages and does not notify the backend. The handle, order and atom counters run on,
// so new windows do not take up the old handles.
void Reset() {
  detail::State& state = GetState();
  state.windows.clear();
  state.classes.clear();
  state.posted.clear();
  state.quitPosted = false;
  state.quitCode = 0;
  state.active = nullptr;
  state.cursor = detail::ArrowCursor();
  state.icons.clear();
}

LONG ClampCoordinate(std::int64_t value) {
  return static_cast<LONG>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

RECT FrameInsets(DWORD style, DWORD exStyle) { return Backend().FrameInsets(style, exStyle); }

POINT ClientSize(const Window& window) {
  if (window.style & WS_MINIMIZE) return {0, 0};
  const RECT insets = FrameInsets(window.style, window.exStyle);
  // With left 10, right 110 and insets of 4 on each side the width is 92; a window only 5 wide
  // would give -3, which becomes 0 below.
  const std::int64_t width = std::int64_t{window.rect.right} - window.rect.left - insets.left - insets.right;
  const std::int64_t height = std::int64_t{window.rect.bottom} - window.rect.top - insets.top - insets.bottom;
  return {ClampCoordinate(std::max<std::int64_t>(width, 0)), ClampCoordinate(std::max<std::int64_t>(height, 0))};
}

POINT ClientOriginOnScreen(const Window& window) {
  const RECT screen = ScreenRect(window);
  if (window.style & WS_MINIMIZE) return {screen.left, screen.top};
  const RECT insets = FrameInsets(window.style, window.exStyle);
  return {ClampCoordinate(std::int64_t{screen.left} + insets.left),
          ClampCoordinate(std::int64_t{screen.top} + insets.top)};
}

RECT ScreenRect(const Window& window) {
  RECT rect = window.rect;
  // A window without a live parent keeps its rectangle, which is already in screen coordinates. A
  // child at left 5 whose parent's client area starts at 104 lands at 109.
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

void SetActive(HWND window) { GetState().active = window; }

}  // namespace window_core
