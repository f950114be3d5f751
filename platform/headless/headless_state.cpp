#include "platform/headless/headless_state.h"

#include <algorithm>
#include <new>

namespace headless {
namespace detail {

State& GetState() {
  static State state = [] {
    State initial;
    initial.cursor = ArrowCursor();
    return initial;
  }();
  return state;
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
  const Metrics& m = GetState().metrics;
  int side = 0;
  if (style & WS_THICKFRAME) {
    side = m.frame;
  } else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
    side = m.dialogFrame;
  } else if (style & WS_BORDER) {
    side = m.border;
  }
  if (exStyle & WS_EX_CLIENTEDGE) side += m.edge;
  if (exStyle & WS_EX_STATICEDGE) side += m.border;
  RECT insets{side, side, side, side};
  if ((style & WS_CAPTION) == WS_CAPTION) insets.top += m.caption;
  return insets;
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
  if (window.style & WS_MINIMIZE) return {screen.left, screen.top};
  const RECT insets = FrameInsets(window.style, window.exStyle);
  return {ClampCoordinate(std::int64_t{screen.left} + insets.left), ClampCoordinate(std::int64_t{screen.top} + insets.top)};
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

namespace {

std::optional<IconState> IconStateOf(HICON icon) {
  if (icon == nullptr) return std::nullopt;
  return reinterpret_cast<const Icon*>(icon)->info;
}

}  // namespace

WindowState MakeWindowState(const Window& window) {
  WindowState state;
  state.handle = window.handle;
  state.className = window.className;
  state.text = window.text;
  state.style = window.style;
  state.exStyle = window.exStyle;
  state.id = window.id;
  state.parent = window.parent;
  state.owner = window.owner;
  state.windowRect = ScreenRect(window);
  const POINT size = ClientSize(window);
  state.clientRect = {0, 0, size.x, size.y};
  state.clientOrigin = ClientOriginOnScreen(window);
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
  const Window* record = Find(window);
  if (observer == nullptr || record == nullptr) return;
  // A report that cannot be made for want of memory is dropped: watching
  // the window system must never change what it does.
  std::optional<WindowState> state;
  try {
    state = MakeWindowState(*record);
  } catch (const std::bad_alloc&) {
    return;
  }
  observer->OnWindowChanged(*state);
}

bool IsSelfOrDescendant(HWND ancestor, HWND window) {
  for (const Window* w = Find(window); w != nullptr; w = Find(w->parent)) {
    if (w->handle == ancestor) return true;
  }
  return false;
}

void SetActive(HWND window) { GetState().active = window; }

}  // namespace detail

using detail::GetState;

void Reset() {
  detail::State& state = GetState();
  state.windows.clear();
  state.classes.clear();
  state.posted.clear();
  state.quitPosted = false;
  state.quitCode = 0;
  state.getMessageFailures = 0;
  state.active = nullptr;
  state.cursor = detail::ArrowCursor();
  state.icons.clear();
  state.metrics = Metrics{};
  state.boxes.clear();
  state.pages.clear();
  state.answers.clear();
  state.actions.clear();
  state.stallHandler = nullptr;
  state.observer = nullptr;
}

Metrics GetMetrics() { return GetState().metrics; }
void SetMetrics(const Metrics& metrics) { GetState().metrics = metrics; }

void SetWorkArea(int width, int height) {
  Metrics& m = GetState().metrics;
  m.workArea = {0, 0, width, height};
  m.screen.right = std::max<LONG>(m.screen.right, width);
  m.screen.bottom = std::max<LONG>(m.screen.bottom, height);
}

std::optional<WindowState> GetWindowState(HWND window) {
  const detail::Window* record = detail::Find(window);
  if (record == nullptr) return std::nullopt;
  return detail::MakeWindowState(*record);
}

namespace {

std::vector<HWND> WindowsInOrder(bool (*select)(const detail::Window&, HWND), HWND parent) {
  std::vector<const detail::Window*> found;
  for (const auto& [handle, window] : GetState().windows) {
    if (select(window, parent)) found.push_back(&window);
  }
  std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->order < b->order; });
  std::vector<HWND> handles;
  for (const detail::Window* window : found) handles.push_back(window->handle);
  return handles;
}

}  // namespace

std::vector<HWND> TopLevelWindows() {
  return WindowsInOrder([](const detail::Window& w, HWND) { return w.parent == nullptr; }, nullptr);
}

std::vector<HWND> ChildWindows(HWND parent) {
  return WindowsInOrder([](const detail::Window& w, HWND p) { return w.parent == p; }, parent);
}

std::size_t WindowCount() { return GetState().windows.size(); }

void SetObserver(Observer* observer) { GetState().observer = observer; }

}  // namespace headless
