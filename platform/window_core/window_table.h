#pragma once
// The window core's records, for the backends: every window, every icon,
// and the arithmetic of rectangles, once for all backends. The program's
// own calls (window_system.h) are implemented over these; nothing outside
// platform/ includes this.
//
// A window procedure may create or destroy windows while it runs, so code
// that calls one looks its window up again afterwards instead of keeping a
// reference.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/module_resources.h"
#include "platform/window_core/window_backend.h"
#include "platform/window_system.h"

namespace window_core {

struct Window {
  HWND handle = nullptr;
  std::wstring className;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  int id = 0;
  HWND parent = nullptr;
  HWND owner = nullptr;
  HINSTANCE instance = nullptr;
  // Relative to the parent's client area; the screen's for a top-level window.
  RECT rect;
  // The rectangle to go back to from minimized or maximized.
  RECT normalRect;
  std::wstring text;
  std::map<int, LONG_PTR> longs;  // GWLP_USERDATA, DWLP_* of dialogs
  bool dialog = false;
  bool destroying = false;
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
  // A static picture: the bitmap it shows, by resource ID.
  std::optional<WORD> imageId;
  std::uint64_t order = 0;  // creation order
};

// What an icon handle made by LoadImageW stands for: one image of a group.
struct Icon {
  IconImageInfo image;
  WORD groupId = 0;
};

// The record of a live window, or null.
Window* Find(HWND window);
// Every live window, by handle.
const std::map<HWND, Window>& Windows();
// Live windows that `select` takes, in creation order.
template <class Select>
std::vector<HWND> WindowsInOrder(Select select);

// How many messages were posted so far, WM_QUIT included: a wait can tell
// by it whether something came.
std::uint64_t PostCount();

// The icon behind a handle from LoadImageW; null for null.
const Icon* IconOf(HICON icon);
CursorKind KindOfCursor(HCURSOR cursor);

// Forgets every window, posted message, class, icon and the activation,
// without messages, and makes the arrow the cursor.
void Reset();

// A coordinate worked out in 64 bits, brought back into the range of a
// LONG: sizes a program asks for (any 32-bit number) plus or minus a frame
// stop at the ends of the range instead of wrapping round.
LONG ClampCoordinate(std::int64_t value);

// The backend's frame around the client area of a window of these styles.
RECT FrameInsets(DWORD style, DWORD exStyle);
// The client area's size (0 x 0 while minimized).
POINT ClientSize(const Window& window);
// The client area's top-left corner on the screen; a minimized window's has
// no frame around it: it is the window's own corner.
POINT ClientOriginOnScreen(const Window& window);
// The window rectangle on the screen.
RECT ScreenRect(const Window& window);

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
