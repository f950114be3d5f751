// Cursors and icons.

#include <utility>

#include "platform/window_core/core_state.h"

using window_core::detail::GetState;

namespace window_core {

namespace detail {
namespace {
// The system's cursors are objects of their own; their addresses are the
// handles.
Icon g_arrowCursor;
Icon g_waitCursor;
}  // namespace

HCURSOR ArrowCursor() { return reinterpret_cast<HCURSOR>(&g_arrowCursor); }
HCURSOR WaitCursor() { return reinterpret_cast<HCURSOR>(&g_waitCursor); }

}  // namespace detail

// Handles are compared by address, so a null cursor, like every handle other than the two system
// ones, comes out as kOther.
CursorKind KindOfCursor(HCURSOR cursor) {
  if (cursor == detail::ArrowCursor()) return CursorKind::kArrow;
  if (cursor == detail::WaitCursor()) return CursorKind::kWait;
  return CursorKind::kOther;
}

}  // namespace window_core

HCURSOR LoadCursorW(HINSTANCE instance, WORD cursorId) {
  if (instance != nullptr) return nullptr;  // the program has no cursors of its own
  switch (cursorId) {
    case IDC_ARROW:
      return window_core::detail::ArrowCursor();
    case IDC_WAIT:
      return window_core::detail::WaitCursor();
    default:
      return nullptr;
  }
}

HCURSOR SetCursor(HCURSOR cursor) {
  auto& state = GetState();
  const HCURSOR previous = std::exchange(state.cursor, cursor);
  // The backend hears of a change only: setting the cursor that is already set stores the same
  // handle and tells it nothing.
  if (previous != cursor) window_core::Backend().CursorChanged(window_core::KindOfCursor(cursor));
  return previous;
}

HCURSOR GetCursor() { return GetState().cursor; }

HANDLE LoadImageW(HINSTANCE instance, WORD id, UINT type, int width, int height, UINT) {
  if (type != IMAGE_ICON) return nullptr;
  const ModuleResources* resources = ResourcesOfModule(instance);
  if (resources == nullptr) return nullptr;
  const std::vector<IconImageInfo> images = resources->FindIconGroup(id);
  if (images.empty()) return nullptr;
  // A zero width or height asks for the system icon size, which GetSystemMetrics gives as 32.
  if (width == 0) width = GetSystemMetrics(SM_CXICON);
  if (height == 0) height = GetSystemMetrics(SM_CYICON);
  auto icon = std::make_unique<window_core::Icon>();
  icon->image = *BestIconImage(images, width, height);
  icon->groupId = id;
  // The handle is the icon's own address and must be read before the move below empties the
  // pointer. The state's list then owns the icon and keeps the handle valid. Each call makes a new
  // entry, even for an id loaded before.
  HANDLE handle = icon.get();
  GetState().icons.push_back(std::move(icon));
  return handle;
}
