// The system's window of each window of the core: made with the record's
// styles and rectangle, put where the record says whenever it changes, and
// what the system's windows report turned into the window core's reports
// and the core windows' messages.

#include <map>

#include "platform/win32/win32_state.h"

namespace win32_backend::detail {
namespace {

using window_core::Window;

constexpr const wchar_t* kStaticClass = L"Static";
constexpr DWORD kImageTypeMask = 0x1F;  // SS_TYPEMASK
constexpr DWORD kBitmapType = 0x0E;     // SS_BITMAP

std::map<HWND, sys::Handle>& RealWindows() {
  static std::map<HWND, sys::Handle> windows;
  return windows;
}

sys::Box BoxOf(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

sys::WindowKind KindOf(const Window& window) {
  if (window.parent == nullptr) return sys::WindowKind::kTopLevel;
  if (window.className != kStaticClass) return sys::WindowKind::kChild;
  return (window.style & kImageTypeMask) == kBitmapType ? sys::WindowKind::kPicture : sys::WindowKind::kText;
}

bool& TerminatingFlag() {
  static bool terminating = false;
  return terminating;
}

// Every top-level window of the core with a window menu gets the close
// command, as its close box gives it.
void CloseEveryWindow() {
  for (const HWND window : window_core::WindowsUnder(nullptr)) {
    const Window* record = window_core::WindowRecord(window);
    if (record != nullptr && (record->style & WS_SYSMENU)) PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
}

}  // namespace

sys::Key KeyOf(HWND window) { return reinterpret_cast<sys::Key>(window); }
HWND WindowOfKey(sys::Key key) { return reinterpret_cast<HWND>(key); }

sys::Handle RealWindowOf(HWND window) {
  const auto it = RealWindows().find(window);
  return it != RealWindows().end() ? it->second : 0;
}

void MakeRealWindow(const Window& window) {
  sys::WindowSpec spec;
  spec.kind = KindOf(window);
  spec.key = KeyOf(window.handle);
  spec.style = window.style;
  spec.exStyle = window.exStyle;
  spec.parent = RealWindowOf(window.parent);
  spec.owner = RealWindowOf(window.owner);
  spec.rect = BoxOf(window.rect);
  spec.text = window.text;
  // A child whose parent has no window of the system has none either.
  if (spec.kind != sys::WindowKind::kTopLevel && spec.parent == 0) return;
  if (const sys::Handle real = sys::MakeWindow(spec)) RealWindows()[window.handle] = real;
}

void DestroyRealWindowOf(HWND window) {
  const auto it = RealWindows().find(window);
  if (it == RealWindows().end()) return;
  const sys::Handle real = it->second;
  RealWindows().erase(it);
  // The system destroys a window's children with it: they are forgotten
  // first, as the core destroys them too.
  for (auto child = RealWindows().begin(); child != RealWindows().end();) {
    const Window* record = window_core::WindowRecord(child->first);
    child = record == nullptr ? RealWindows().erase(child) : std::next(child);
  }
  sys::DestroyRealWindow(real);
}

void PlaceRealWindowOf(const Window& window) {
  const sys::Handle real = RealWindowOf(window.handle);
  if (real == 0) return;
  // A minimized or maximized window stands where the system puts it.
  if (window.parent == nullptr && (window.style & (WS_MINIMIZE | WS_MAXIMIZE))) return;
  sys::PlaceRealWindow(real, BoxOf(window.rect));
}

void ConnectReports() {
  sys::Reports reports;
  reports.placed = [](sys::Key key, const sys::Box& box) {
    const HWND window = WindowOfKey(key);
    if (window_core::WindowRecord(window) != nullptr) {
      window_core::PlacedBySystem(window, RECT{box.left, box.top, box.right, box.bottom});
    }
  };
  reports.activated = [](sys::Key key) {
    const HWND window = WindowOfKey(key);
    if (window_core::WindowRecord(window) != nullptr) window_core::ActivatedBySystem(window);
  };
  reports.post = [](sys::Key key, unsigned message, std::uintptr_t wParam) {
    const HWND window = WindowOfKey(key);
    if (window_core::WindowRecord(window) != nullptr) PostMessageW(window, message, wParam, 0);
  };
  reports.sessionEnds = [] {
    TerminatingFlag() = true;
    sys::EndBoxes();
    CloseEveryWindow();
  };
  sys::SetReports(std::move(reports));
}

bool Terminating() { return TerminatingFlag(); }

}  // namespace win32_backend::detail
