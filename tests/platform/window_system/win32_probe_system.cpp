/*
 * Answers the next dialog box and reads window icons through the system's own calls. A request
 * leaves one pending answer in file-wide state and starts a thread timer; the box's own message
 * loop then runs the timer's callback, which looks for the box, stops the timer and delivers the
 * answer. The request must therefore come before the call that shows the box, and on the same
 * thread.
 */
#include "tests/platform/window_system/win32_probe_system.h"

#include <windows.h>
// After <windows.h>, which it builds on.
#include <commctrl.h>

namespace corvane_test::win32_probe {
namespace {

constexpr UINT kLookInterval = 20;  // milliseconds

struct PendingAnswer {
  bool taskDialog = false;
  Press press = Press::kOk;
  std::optional<std::wstring> typed;
  bool check = false;
  int button = 0;
};
// One slot, not a queue: a second request before the first is delivered replaces it.
PendingAnswer g_answer;
UINT_PTR g_timer = 0;

HWND g_found = nullptr;

BOOL CALLBACK FindBox(HWND window, LPARAM) {
  wchar_t name[32] = {};
  ::GetClassNameW(window, name, 32);
  // #32770 is the system's window class for dialogs. Hidden ones are passed over, and FALSE ends
  // the enumeration at the first match.
  if (::IsWindowVisible(window) && ::lstrcmpW(name, L"#32770") == 0) {
    g_found = window;
    return FALSE;
  }
  return TRUE;
}

// Gives the first direct child of the class whose masked style equals `type`; a mask and type of 0
// accept any style. Button types are numbers rather than separate flags, so the whole BS_TYPEMASK
// field is compared: BS_AUTOCHECKBOX is 3, which shares a bit with BS_DEFPUSHBUTTON, 1.
HWND ChildOf(HWND box, const wchar_t* className, DWORD typeMask, DWORD type) {
  for (HWND child = ::FindWindowExW(box, nullptr, className, nullptr); child != nullptr;
       child = ::FindWindowExW(box, child, className, nullptr)) {
    if ((static_cast<DWORD>(::GetWindowLongW(child, GWL_STYLE)) & typeMask) == type) return child;
  }
  return nullptr;
}

void Answer(HWND box) {
  if (!g_answer.taskDialog) {
    switch (g_answer.press) {
      case Press::kOk:
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        break;
      case Press::kCancel:
        ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        break;
      case Press::kClose:
        ::PostMessageW(box, WM_CLOSE, 0, 0);
        break;
    }
    return;
  }
  // A box with a line is a dialog of the backend's own; without one, the
  // system's task dialog.
  if (const HWND line = ChildOf(box, L"Edit", 0, 0)) {
    if (g_answer.typed) ::SetWindowTextW(line, g_answer.typed->c_str());
    if (g_answer.check) {
      if (const HWND check = ChildOf(box, L"Button", BS_TYPEMASK, BS_AUTOCHECKBOX)) {
        ::SendMessageW(check, BM_SETCHECK, BST_CHECKED, 0);
      }
    }
  } else if (g_answer.check) {
    ::SendMessageW(box, TDM_CLICK_VERIFICATION, TRUE, FALSE);
  }
  // Posted after the text and check box are set, so the box still holds both when it handles its
  // end.
  if (g_answer.button != 0) {
    ::PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(g_answer.button), 0);
  } else {
    ::PostMessageW(box, WM_CLOSE, 0, 0);
  }
}

void CALLBACK LookForBox(HWND, UINT, UINT_PTR, DWORD) {
  g_found = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), FindBox, 0);
  // The timer stays on, so the search repeats at the next interval.
  if (g_found == nullptr) return;  // not up yet
  ::KillTimer(nullptr, g_timer);
  g_timer = 0;
  Answer(g_found);
}

void AnswerLater(PendingAnswer answer) {
  g_answer = std::move(answer);
  // Without a window, SetTimer makes a new timer each time, so the earlier one must be stopped or
  // both would run.
  if (g_timer != 0) ::KillTimer(nullptr, g_timer);
  g_timer = ::SetTimer(nullptr, 0, kLookInterval, LookForBox);
}

int WidthOf(HICON icon) {
  ICONINFO info{};
  if (icon == nullptr || !::GetIconInfo(icon, &info)) return 0;
  BITMAP bitmap{};
  ::GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  // GetIconInfo makes copies of both bitmaps that the caller must delete.
  if (info.hbmColor != nullptr) ::DeleteObject(info.hbmColor);
  if (info.hbmMask != nullptr) ::DeleteObject(info.hbmMask);
  return bitmap.bmWidth;
}

}  // namespace

bool WindowsCanBeMade() {
  const HWND probe = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  if (probe == nullptr) return false;
  ::DestroyWindow(probe);
  return true;
}

void AnswerNextBox(Press press) {
  PendingAnswer answer;
  answer.press = press;
  AnswerLater(std::move(answer));
}

void AnswerNextTaskDialog(std::optional<std::wstring> typed, bool check, int button) {
  PendingAnswer answer;
  answer.taskDialog = true;
  answer.typed = std::move(typed);
  answer.check = check;
  answer.button = button;
  AnswerLater(std::move(answer));
}

std::vector<int> IconWidths(const std::wstring& title) {
  std::vector<int> widths;
  const HWND window = ::FindWindowW(L"CorvaneWindow", title.c_str());
  if (window == nullptr) return widths;
  for (const WPARAM which : {ICON_SMALL, ICON_BIG}) {
    const auto icon = reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, which, 0));
    // A width of 0 means no icon or an unreadable one, and is left out.
    if (const int width = WidthOf(icon)) widths.push_back(width);
  }
  return widths;
}

}  // namespace corvane_test::win32_probe
