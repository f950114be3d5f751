#pragma once
// The window core's table of windows and icons and the arithmetic of
// rectangles, which the program's own calls (window_system.h) are
// implemented over. The window core's own: a backend sees the records
// through window_backend.h.

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/window_core/window_backend.h"

namespace window_core {

// The installed backend's window hooks (platform/backend.h).
WindowBackend& Backend();

// The record of a live window, or null.
Window* Find(HWND window);
// Every live window, by handle.
const std::map<HWND, Window>& Windows();
// Live windows that `select` takes, in creation order.
template <class Select>
std::vector<HWND> WindowsInOrder(Select select);

// A coordinate worked out in 64 bits, brought back into the range of a
// LONG: sizes a program asks for (any 32-bit number) plus or minus a frame
// stop at the ends of the range instead of wrapping round.
LONG ClampCoordinate(std::int64_t value);

// The backend's frame around the client area of a window of these styles.
RECT FrameInsets(DWORD style, DWORD exStyle);

// Whether `window` is `ancestor` or one of its descendants.
bool IsSelfOrDescendant(HWND ancestor, HWND window);
// Makes `window` the active window, or nobody when null.
void SetActive(HWND window);

// Changes a window's rectangle (in its parent's client coordinates) and
// sends WM_MOVE and WM_SIZE for what changed in its client area; after a
// change of the minimized or maximized state WM_SIZE is sent in any case.
void ApplyRect(HWND window, const RECT& rect, RectChange change = RectChange::kByProgram);

// --- Inline definitions. ---

template <class Select>
std::vector<HWND> WindowsInOrder(Select select) {
  std::vector<const Window*> found;
  for (const auto& [handle, window] : Windows()) {
    if (select(window)) found.push_back(&window);
  }
  std::vector<HWND> handles;
  handles.reserve(found.size());
  std::sort(found.begin(), found.end(), [](const Window* a, const Window* b) { return a->order < b->order; });
  for (const Window* window : found) handles.push_back(window->handle);
  return handles;
}

}  // namespace window_core
