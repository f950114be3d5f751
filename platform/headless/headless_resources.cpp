// Cursors and icons.

#include <utility>

#include "platform/headless/headless_state.h"

using headless::CursorKind;
using headless::detail::GetState;

namespace headless {
namespace detail {

namespace {
// The system's cursors are objects of their own; their addresses are the
// handles.
Icon g_arrowCursor;
Icon g_waitCursor;
}  // namespace

HCURSOR ArrowCursor() { return reinterpret_cast<HCURSOR>(&g_arrowCursor); }
HCURSOR WaitCursor() { return reinterpret_cast<HCURSOR>(&g_waitCursor); }

// Compares addresses only and never reads through the handle, so a null or unknown cursor simply
// gives kOther.
CursorKind KindOfCursor(HCURSOR cursor) {
  if (cursor == ArrowCursor()) return CursorKind::kArrow;
  if (cursor == WaitCursor()) return CursorKind::kWait;
  return CursorKind::kOther;
}

}  // namespace detail

CursorKind CurrentCursor() { return detail::KindOfCursor(GetState().cursor); }

}  // namespace headless

HCURSOR LoadCursorW(HINSTANCE instance, WORD cursorId) {
  if (instance != nullptr) return nullptr;  // the program has no cursors of its own
  switch (cursorId) {
    case IDC_ARROW:
      return headless::detail::ArrowCursor();
    case IDC_WAIT:
      return headless::detail::WaitCursor();
    default:
      return nullptr;
  }
}

HCURSOR SetCursor(HCURSOR cursor) {
  auto& state = GetState();
  // The new cursor is stored before the observer hears of it, so an observer that asks for the
  // current cursor gets the new one. Setting the same cursor again is not reported.
  const HCURSOR previous = std::exchange(state.cursor, cursor);
  if (previous != cursor && state.observer != nullptr) {
    state.observer->OnCursorChanged(headless::detail::KindOfCursor(cursor));
  }
  return previous;
}

HCURSOR GetCursor() { return GetState().cursor; }

HANDLE LoadImageW(HINSTANCE instance, WORD id, UINT type, int width, int height, UINT) {
  if (type != IMAGE_ICON) return nullptr;
  const ModuleResources* resources = ResourcesOfModule(instance);
  if (resources == nullptr) return nullptr;
  const std::vector<IconImageInfo> images = resources->FindIconGroup(id);
  if (images.empty()) return nullptr;
  // A zero width or height asks for the system's icon size in that direction.
  if (width == 0) width = GetSystemMetrics(SM_CXICON);
  if (height == 0) height = GetSystemMetrics(SM_CYICON);
  // For 20x20 with images of 16x16 and 32x32 the distances are 8 and 24, so the smaller is taken.
  // The result points into `images` and is not null, as the empty group has returned above.
  const IconImageInfo* best = BestIconImage(images, width, height);
  auto icon = std::make_unique<headless::detail::Icon>();
  icon->info = {best->width, best->height, best->bitsPerPixel, id};
  // The handle is taken before the move, which empties `icon`. The object itself stays put when
  // the list grows, so the handle remains valid.
  HANDLE handle = icon.get();
  GetState().icons.push_back(std::move(icon));
  return handle;
}
