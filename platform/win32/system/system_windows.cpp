// The system's windows that follow the core's: made, placed, shown and
// given their texts, icons and pictures as the records say, and what the
// user does with them (a key, the caption's buttons, a drag) turned into
// reports. Every decision is the core's: a system command or a key is
// posted to the core's window, which asks the backend to show the result.

#include <algorithm>
#include <utility>

#include "platform/win32/system/system_api.h"

namespace win32_backend::sys {
namespace {

constexpr wchar_t kTopLevelClass[] = L"CorvaneWindow";
constexpr wchar_t kChildClass[] = L"CorvaneChild";

Reports& StoredReports() {
  static Reports reports;
  return reports;
}

// Counts the Following objects alive now. It is a plain int without a lock, so they belong to the
// window thread alone.
int& FollowingDepth() {
  static int depth = 0;
  return depth;
}

bool& WaitCursorShown() {
  static bool wait = false;
  return wait;
}

// The key sits in the window's user data from WM_NCCREATE on, or for statics from just after
// creation; a message that comes earlier gives 0.
Key KeyOf(HWND window) { return static_cast<Key>(::GetWindowLongPtrW(window, GWLP_USERDATA)); }

// Without a post report the message is dropped, and the callers still answer it as handled, so the
// system's default does not step in.
void Post(HWND window, unsigned message, std::uintptr_t wParam) {
  const Reports& reports = detail::TheReports();
  if (reports.post) reports.post(KeyOf(window), message, wParam);
}

// The system's arrow and hourglass (IDC_ARROW, IDC_WAIT).
void ShowCursorNow() { ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(WaitCursorShown() ? 32514 : 32512))); }

// What the system gives every window of ours alike.
bool CommonMessage(HWND window, UINT message, LPARAM lParam, LRESULT& result) {
  switch (message) {
    // The pointer given to CreateWindowExW is the key itself, not an address to follow. False lets
    // DefWindowProcW have the message too, which creation needs in order to go on.
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      return false;
    }
    case WM_SETCURSOR:
      // The low word is the hit test. Outside the client area the default procedure must choose,
      // or the sizing arrows on the frame would be lost.
      if (LOWORD(lParam) != HTCLIENT) return false;
      ShowCursorNow();
      result = TRUE;
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK TopLevelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (CommonMessage(window, message, lParam, result)) return result;
  switch (message) {
    // The close box and Close on the window menu: the core's window decides.
    case WM_CLOSE:
      // Returning 0 keeps DefWindowProcW from destroying the window. The request takes the same
      // form as the menu's Close, so the core sees one kind of message for both.
      Post(window, WM_SYSCOMMAND, SC_CLOSE);
      return 0;
    case WM_SYSCOMMAND:
      // The system uses the low four bits of wParam for itself, so they are masked before
      // comparing: a double click on the caption sends 0xF032, which becomes 0xF030, SC_MAXIMIZE.
      // Commands not listed, such as moving and sizing, run in the system, and their outcome is
      // reported by WM_WINDOWPOSCHANGED.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
        case SC_MINIMIZE:
        case SC_MAXIMIZE:
        case SC_RESTORE:
          Post(window, WM_SYSCOMMAND, wParam & 0xFFF0);
          return 0;
        default:
          break;
      }
      break;
    // The keys the dialog manager knows go to the core's window.
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        Post(window, WM_KEYDOWN, wParam);
        return 0;
      }
      break;
    case WM_SYSKEYDOWN:
      // Alt+F4. Passed on, DefWindowProcW would turn it into SC_CLOSE and the core would be asked
      // to close twice.
      if (wParam == VK_F4) {
        Post(window, WM_SYSKEYDOWN, VK_F4);
        return 0;
      }
      break;
    case WM_WINDOWPOSCHANGED:
      // Changes made under a Following came from the core and must not be reported back as the
      // user's. A minimized or maximized window is left out, since its rectangle is not the one it
      // returns to. The break matters: DefWindowProcW makes WM_SIZE and WM_MOVE out of this
      // message.
      if (!detail::Following::Active() && !::IsIconic(window) && !::IsZoomed(window)) {
        RECT rect;
        const Reports& reports = detail::TheReports();
        if (::GetWindowRect(window, &rect) && reports.placed) {
          reports.placed(KeyOf(window), Box{rect.left, rect.top, rect.right, rect.bottom});
        }
      }
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !detail::Following::Active() && detail::TheReports().activated) {
        detail::TheReports().activated(KeyOf(window));
      }
      break;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      // wParam is zero when the session goes on after all. Once this returns, the system may end
      // the process at any time, so the report must do its work within the call.
      if (wParam && detail::TheReports().sessionEnds) detail::TheReports().sessionEnds();
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK ChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (CommonMessage(window, message, lParam, result)) return result;
  // Sizes set by the core and by the system both arrive here, so the browser is fitted in one
  // place.
  if (message == WM_SIZE) detail::FitBrowserIn(window);
  return ::DefWindowProcW(window, message, wParam, lParam);
}

HFONT MessageFont() {
  // Made once and shared by every text window. WM_SETFONT does not hand the font over, so no
  // window's end may delete it.
  static HFONT font = [] {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
      return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    }
    return ::CreateFontIndirectW(&metrics.lfMessageFont);
  }();
  return font;
}

// The window styles of the system's window: the core's window styles; a
// static's own styles with them; no class styles of the core's classes.
DWORD RealStyle(const WindowSpec& spec) {
  // The low 16 bits mean something different for each class, so only the high half is common to
  // all windows. A centred text of style 0x50000001 keeps 0x50000000 here and gets SS_CENTER, 1,
  // back in the kText case.
  const DWORD windowStyles = spec.style & 0xFFFF0000u;
  switch (spec.kind) {
    case WindowKind::kTopLevel:
      return windowStyles;
    case WindowKind::kChild:
      return (windowStyles & (WS_CHILD | WS_VISIBLE | WS_BORDER)) | WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    case WindowKind::kText:
      return (windowStyles & (WS_VISIBLE | WS_GROUP)) | WS_CHILD | (spec.style & (SS_CENTER | SS_RIGHT));
    case WindowKind::kPicture:
      return (windowStyles & WS_VISIBLE) | WS_CHILD | SS_ICON | SS_REALSIZEIMAGE;
  }
  return windowStyles;
}

const wchar_t* RealClass(WindowKind kind) {
  switch (kind) {
    case WindowKind::kTopLevel:
      return kTopLevelClass;
    case WindowKind::kChild:
      return kChildClass;
    case WindowKind::kText:
    case WindowKind::kPicture:
      return L"STATIC";
  }
  return kChildClass;
}

Box InsetsOf(DWORD style, DWORD exStyle) {
  // An empty client rectangle grows outward into the frame, so left and top come out negative:
  // {-8, -31, 8, 8} gives insets of 8, 31, 8 and 8. On failure all four are 0.
  RECT rect{0, 0, 0, 0};
  if (!::AdjustWindowRectEx(&rect, style & 0xFFFF0000u & ~WS_VISIBLE, FALSE, exStyle)) return {};
  return {-rect.left, -rect.top, rect.right, rect.bottom};
}

}  // namespace

namespace detail {

const Reports& TheReports() { return StoredReports(); }

// Held around calls that change a window. The system sends the resulting messages before such a
// call returns, so TopLevelProc still finds the count above zero. Being a count, it may nest: the
// inner one's end leaves the outer in force.
Following::Following() { ++FollowingDepth(); }
Following::~Following() { --FollowingDepth(); }
bool Following::Active() { return FollowingDepth() > 0; }

// The width and height of a PNG file are in its header chunk, big-endian,
// from byte 16 on.
HICON IconOfPng(Bytes png) {
  // Width is in bytes 16 to 19 and height in 20 to 23, so 24 bytes are the least that can be read.
  // Empty input gives null, which the setters use to take an image away. The caller owns the icon
  // returned.
  if (png.size() < 24) return nullptr;
  auto be32 = [&](std::size_t at) {
    // Bytes 00 00 00 30 give 48. Each is widened to DWORD before its shift, so a high first byte
    // does not overflow a signed int.
    return static_cast<int>((DWORD{png[at]} << 24) | (DWORD{png[at + 1]} << 16) | (DWORD{png[at + 2]} << 8) |
                            DWORD{png[at + 3]});
  };
  return ::CreateIconFromResourceEx(const_cast<BYTE*>(png.data()), static_cast<DWORD>(png.size()), TRUE, 0x00030000,
                                    be32(16), be32(20), LR_DEFAULTCOLOR);
}

}  // namespace detail

void SetReports(Reports reports) { StoredReports() = std::move(reports); }

bool OpenDisplay() {
  // Runs once, and a failure is remembered as well. The apartment is entered on the thread that
  // calls first, which has to be the window thread.
  static const bool registered = [] {
    detail::EnterApartment();
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW top{};
    top.cbSize = sizeof top;
    top.style = CS_DBLCLKS;
    top.lpfnWndProc = TopLevelProc;
    top.hInstance = instance;
    top.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    top.lpszClassName = kTopLevelClass;
    // A copy, so the two classes differ only in procedure and name.
    WNDCLASSEXW child = top;
    child.lpfnWndProc = ChildProc;
    child.lpszClassName = kChildClass;
    return ::RegisterClassExW(&top) != 0 && ::RegisterClassExW(&child) != 0;
  }();
  return registered;
}

Handle MakeWindow(const WindowSpec& spec) {
  if (!OpenDisplay()) return 0;
  // Covers creation as well, when the system may already send position and activation messages.
  const detail::Following following;
  const DWORD style = RealStyle(spec);
  const DWORD exStyle = spec.kind == WindowKind::kPicture ? (spec.exStyle & WS_EX_TRANSPARENT) : spec.exStyle;
  // CreateWindowExW takes the owner of a top-level window and the parent of a child in the same
  // argument.
  const HWND parent = reinterpret_cast<HWND>(spec.kind == WindowKind::kTopLevel ? spec.owner : spec.parent);
  const HWND window =
      ::CreateWindowExW(exStyle, RealClass(spec.kind), spec.text.c_str(), style, spec.rect.left, spec.rect.top,
                        std::max(0L, spec.rect.right - spec.rect.left), std::max(0L, spec.rect.bottom - spec.rect.top),
                        parent, nullptr, ::GetModuleHandleW(nullptr), reinterpret_cast<void*>(spec.key));
  if (window == nullptr) return 0;
  // The system's statics take their key from here, not from their creation.
  if (spec.kind == WindowKind::kText || spec.kind == WindowKind::kPicture) {
    ::SetWindowLongPtrW(window, GWLP_USERDATA, static_cast<LONG_PTR>(spec.key));
  }
  if (spec.kind == WindowKind::kText) ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(MessageFont()), 0);
  return reinterpret_cast<Handle>(window);
}

void DestroyRealWindow(Handle window) {
  const detail::Following following;
  const HWND hwnd = reinterpret_cast<HWND>(window);
  // The system destroys child windows along with their parent, so a handle may be gone by the time
  // its own turn comes.
  if (!::IsWindow(hwnd)) return;
  auto dropIcon = [&](WPARAM which) {
    // Setting a null icon returns the one in use. The window does not own its icons, so they are
    // destroyed here, before the handle that leads to them is gone.
    if (const auto icon = reinterpret_cast<HICON>(::SendMessageW(hwnd, WM_SETICON, which, 0))) ::DestroyIcon(icon);
  };
  if (!(::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) {
    dropIcon(ICON_BIG);
    dropIcon(ICON_SMALL);
  }
  ::DestroyWindow(hwnd);
}

void PlaceRealWindow(Handle window, const Box& rect) {
  const detail::Following following;
  ::SetWindowPos(reinterpret_cast<HWND>(window), nullptr, rect.left, rect.top, std::max(0L, rect.right - rect.left),
                 std::max(0L, rect.bottom - rect.top), SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowRealWindow(Handle window, int command) {
  const detail::Following following;
  ::ShowWindow(reinterpret_cast<HWND>(window), command);
}

void ActivateRealWindow(Handle window) {
  const detail::Following following;
  ::SetForegroundWindow(reinterpret_cast<HWND>(window));
  ::SetActiveWindow(reinterpret_cast<HWND>(window));
}

void SetRealText(Handle window, const std::wstring& text) {
  const detail::Following following;
  ::SetWindowTextW(reinterpret_cast<HWND>(window), text.c_str());
}

void SetRealIcons(Handle window, Bytes bigPng, Bytes smallPng) {
  const HWND hwnd = reinterpret_cast<HWND>(window);
  auto set = [&](WPARAM which, Bytes png) {
    const HICON icon = detail::IconOfPng(png);
    // The new icon is in place before the old one is destroyed, so the window never refers to a
    // dead handle.
    if (const auto old =
            reinterpret_cast<HICON>(::SendMessageW(hwnd, WM_SETICON, which, reinterpret_cast<LPARAM>(icon)))) {
      ::DestroyIcon(old);
    }
  };
  set(ICON_BIG, bigPng);
  set(ICON_SMALL, smallPng);
}

void SetRealPicture(Handle window, Bytes png) {
  const HWND hwnd = reinterpret_cast<HWND>(window);
  const HICON icon = detail::IconOfPng(png);
  const auto old =
      reinterpret_cast<HICON>(::SendMessageW(hwnd, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
  // The static hands back its previous image, which is ours to destroy unless it is the very one
  // just set.
  if (old != nullptr && old != icon) ::DestroyIcon(old);
}

void SetWaitCursor(bool wait) {
  // The flag is stored first because ShowCursorNow reads it, as does every later WM_SETCURSOR.
  // Showing it at once spares waiting for the mouse to move.
  WaitCursorShown() = wait;
  ShowCursorNow();
}

Box FrameInsets(std::uint32_t style, std::uint32_t exStyle) { return InsetsOf(style, exStyle); }

ScreenMetrics Metrics() {
  // Filled by position: the order must stay that of the fields of ScreenMetrics.
  return {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN),   ::GetSystemMetrics(SM_CYCAPTION),
          ::GetSystemMetrics(SM_CXBORDER), ::GetSystemMetrics(SM_CXDLGFRAME), ::GetSystemMetrics(SM_CXFRAME),
          ::GetSystemMetrics(SM_CXEDGE),   ::GetSystemMetrics(SM_CYMENU)};
}

std::optional<Box> WorkArea() {
  RECT area;
  // An area without width counts as no answer, so callers do not place windows in it.
  if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0) || area.right <= area.left) return std::nullopt;
  return Box{area.left, area.top, area.right, area.bottom};
}

std::wstring WholeCommandLine() {
  const wchar_t* line = ::GetCommandLineW();
  return line != nullptr ? std::wstring(line) : std::wstring();
}

}  // namespace win32_backend::sys
