/*
 * Holds the one State object that the headless sources share and describes window core records as
 * WindowState values. Tests ask for such a value through GetWindowState, while NotifyWindowChanged
 * sends the same kind to the observer, if one is set. The remaining functions read or set single
 * parts of the state, and Reset puts most of it back to its defaults.
 */
#include "platform/headless/headless_state.h"

#include <algorithm>
#include <new>

namespace headless {
namespace detail {

// Made on the first call, so no source file depends on the initialization order of another's
// globals.
State& GetState() {
  static State state;
  return state;
}

namespace {

std::optional<IconState> IconStateOf(HICON icon) {
  const window_core::Icon* made = window_core::IconOf(icon);
  if (made == nullptr) return std::nullopt;
  return IconState{made->image.width, made->image.height, made->image.bitsPerPixel, made->groupId};
}

}  // namespace

WindowState MakeWindowState(const window_core::Window& window) {
  WindowState state;
  state.handle = window.handle;
  state.className = window.className;
  state.text = window.text;
  state.style = window.style;
  state.exStyle = window.exStyle;
  state.id = window.id;
  state.parent = window.parent;
  state.owner = window.owner;
  state.windowRect = window_core::ScreenRect(window);
  const POINT size = window_core::ClientSize(window);
  state.clientRect = {0, 0, size.x, size.y};
  state.clientOrigin = window_core::ClientOriginOnScreen(window);
  // `visible` is the window's own style bit, while `shown` also depends on its parents: a child
  // with WS_VISIBLE in a hidden parent is visible but not shown.
  state.visible = (window.style & WS_VISIBLE) != 0;
  state.shown = IsWindowVisible(window.handle) != FALSE;
  state.minimized = (window.style & WS_MINIMIZE) != 0;
  state.maximized = (window.style & WS_MAXIMIZE) != 0;
  state.bigIcon = IconStateOf(window.bigIcon);
  state.smallIcon = IconStateOf(window.smallIcon);
  state.imageId = window.imageId;
  return state;
}

void NotifyWindowChanged(HWND window) {
  Observer* observer = GetState().observer;
  const window_core::Window* record = window_core::WindowRecord(window);
  if (observer == nullptr || record == nullptr) return;
  // A report that cannot be made for want of memory is dropped: watching
  // the window system must never change what it does.
  std::optional<WindowState> state;
  // Only the snapshot stands inside the try, so an exception from the observer itself still
  // reaches the caller.
  try {
    state = MakeWindowState(*record);
  } catch (const std::bad_alloc&) {
    return;
  }
  observer->OnWindowChanged(*state);
}

}  // namespace detail

using detail::GetState;

// The observer is cleared last, so it is still set while the window core resets. `clock` and
// `wakes` are not touched here; WaitForInput only compares `wakes` before and after a stall
// handler, so its absolute value does not matter there.
void Reset() {
  window_core::Reset();
  detail::State& state = GetState();
  state.getMessageFailures = 0;
  state.metrics = Metrics{};
  state.boxes.clear();
  state.pages.clear();
  state.page = ScriptedPage{};
  state.pagesWaitForFilesInWriting = true;
  state.steps.clear();
  state.answers.clear();
  state.actions.clear();
  detail::ForgetThreadActions();
  state.stallHandler = nullptr;
  state.observer = nullptr;
}

Metrics GetMetrics() { return GetState().metrics; }
void SetMetrics(const Metrics& metrics) { GetState().metrics = metrics; }

void SetWorkArea(int width, int height) {
  Metrics& m = GetState().metrics;
  m.workArea = {0, 0, width, height};
  // The screen grows to hold the work area but never shrinks: if it ends at 1024 by 768, a work
  // area of 1280 by 700 makes it end at 1280 by 768.
  m.screen.right = std::max<LONG>(m.screen.right, width);
  m.screen.bottom = std::max<LONG>(m.screen.bottom, height);
}

std::optional<WindowState> GetWindowState(HWND window) {
  const window_core::Window* record = window_core::WindowRecord(window);
  if (record == nullptr) return std::nullopt;
  return detail::MakeWindowState(*record);
}

std::vector<HWND> TopLevelWindows() { return window_core::WindowsUnder(nullptr); }

std::vector<HWND> ChildWindows(HWND parent) { return window_core::WindowsUnder(parent); }

namespace {

// Counts the descendants at every depth, without `parent` itself; a window with no children ends
// the recursion.
std::size_t CountUnder(HWND parent) {
  std::size_t count = 0;
  for (HWND window : window_core::WindowsUnder(parent)) count += 1 + CountUnder(window);
  return count;
}

}  // namespace

std::size_t WindowCount() { return CountUnder(nullptr); }

void SetObserver(Observer* observer) { GetState().observer = observer; }

CursorKind CurrentCursor() { return window_core::KindOfCursor(GetCursor()); }

}  // namespace headless
