// Dialogs from templates, the default dialog procedure and the dialog
// manager's keyboard handling.

#include <cmath>

#include "platform/dialog_template.h"
#include "platform/window_core/core_state.h"
#include "platform/window_core/dialog_units.h"

using window_core::Find;
using window_core::Window;

namespace {

constexpr const wchar_t* kDialogClass = L"#32770";

// MulDiv: a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
  const double exact = static_cast<double>(a) * b / c;
  return static_cast<int>(exact < 0 ? -std::floor(-exact + 0.5) : std::floor(exact + 0.5));
}

// Whether the dialog procedure's own result is the message's result.
bool ResultIsProcReturn(UINT message) { return message == WM_INITDIALOG; }

}  // namespace

namespace window_core {

BaseUnits DialogBaseUnits(const std::wstring& typeface, int pointSize) {
  if (typeface.empty() || pointSize <= 0) return {8, 16};  // the system font
  // 8-point "MS Sans Serif" measures 6 x 13; every face is taken to measure
  // as it does, and other sizes scale.
  return {MulDiv(6, pointSize, 8), MulDiv(13, pointSize, 8)};
}

}  // namespace window_core

namespace {
HWND InitialiseDialog(HWND dialog, const DialogTemplate& t, HINSTANCE instance, DLGPROC dialogProc, LPARAM initParam,
                      const window_core::BaseUnits& units);
}  // namespace

HWND CreateDialogIndirectParamW(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND owner,
                                DLGPROC dialogProc, LPARAM initParam) {
  if (dialogTemplate == nullptr) return nullptr;
  const DialogTemplate& t = *dialogTemplate;
  const window_core::BaseUnits units =
      (t.style & DS_SETFONT) ? window_core::DialogBaseUnits(t.typeface, t.pointSize) : window_core::BaseUnits{8, 16};
  auto toX = [&](int dlu) { return MulDiv(dlu, units.x, 4); };
  auto toY = [&](int dlu) { return MulDiv(dlu, units.y, 8); };

  // The template gives the client area; the window is that plus its frame.
  const DWORD style = t.style & ~WS_VISIBLE;
  RECT rect{0, 0, toX(t.cx), toY(t.cy)};
  AdjustWindowRectEx(&rect, style, FALSE, t.exStyle);
  POINT position{toX(t.x), toY(t.y)};
  if ((style & WS_CHILD) && owner != nullptr) {
    // A child dialog sits in its parent's client area as given.
  } else if (owner != nullptr) {
    MapWindowPoints(owner, nullptr, &position, 1);
  }
  const HWND parent = owner;
  const HWND dialog = window_core::detail::CreateWindowRecord(
      t.exStyle, kDialogClass, &DefDlgProcW, t.title.c_str(), style, position.x, position.y, rect.right - rect.left,
      rect.bottom - rect.top, parent, nullptr, instance, nullptr, true);
  if (dialog == nullptr) return nullptr;
  // A creation that fails half-way, by whatever the dialog procedure raises
  // or memory running out, leaves no window behind.
  try {
    return InitialiseDialog(dialog, t, instance, dialogProc, initParam, units);
  } catch (...) {
    DestroyWindow(dialog);
    throw;
  }
}

namespace {

HWND InitialiseDialog(HWND dialog, const DialogTemplate& t, HINSTANCE instance, DLGPROC dialogProc, LPARAM initParam,
                      const window_core::BaseUnits& units) {
  auto toX = [&](int dlu) { return MulDiv(dlu, units.x, 4); };
  auto toY = [&](int dlu) { return MulDiv(dlu, units.y, 8); };
  const DWORD style = t.style & ~WS_VISIBLE;
  SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(dialogProc));
  if (style & DS_SETFONT) SendMessageW(dialog, WM_SETFONT, 0, FALSE);

  const ModuleResources* resources = ResourcesOfModule(instance);
  HWND firstTabStop = nullptr;
  for (const DialogItemTemplate& item : t.items) {
    if (!IsWindow(dialog)) return nullptr;
    const std::wstring className = item.classOrdinal == kDialogClassStatic ? std::wstring(L"Static") : item.className;
    const HWND control = CreateWindowExW(item.exStyle, className.c_str(), item.textOrdinal ? L"" : item.text.c_str(),
                                         item.style | WS_CHILD, toX(item.x), toY(item.y), toX(item.cx), toY(item.cy),
                                         dialog, ControlIdAsMenu(static_cast<int>(item.id)), instance, nullptr);
    if (control == nullptr) {
      DestroyWindow(dialog);
      return nullptr;
    }
    if (item.textOrdinal && (item.style & SS_TYPEMASK) == SS_BITMAP && className == L"Static") {
      // A static picture takes the size of its bitmap.
      if (Window* w = Find(control)) w->imageId = *item.textOrdinal;
      if (resources != nullptr) {
        if (const std::optional<BitmapInfo> bitmap = resources->FindBitmap(*item.textOrdinal)) {
          if (const Window* w = Find(control)) window_core::Backend().BitmapShown(*w, *bitmap);
          SetWindowPos(control, nullptr, 0, 0, bitmap->width, bitmap->height,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
      }
    }
    if (firstTabStop == nullptr && (item.style & WS_TABSTOP)) firstTabStop = control;
  }
  if (!IsWindow(dialog)) return nullptr;
  if (dialogProc != nullptr) {
    dialogProc(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTabStop), initParam);
  }
  if (!IsWindow(dialog)) return nullptr;
  if (t.style & WS_VISIBLE) ShowWindow(dialog, SW_SHOWNORMAL);
  return IsWindow(dialog) ? dialog : nullptr;
}

}  // namespace

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog, DWLP_DLGPROC));
  if (proc != nullptr) {
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
    const INT_PTR handled = proc(dialog, message, wParam, lParam);
    if (handled) return ResultIsProcReturn(message) ? handled : GetWindowLongPtrW(dialog, DWLP_MSGRESULT);
    if (Find(dialog) == nullptr) return 0;
  }
  switch (message) {
    case WM_CLOSE:
      // The close command becomes the Cancel command.
      PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDCANCEL), BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return 0;
    case WM_COMMAND:
      return 0;
    default:
      return DefWindowProcW(dialog, message, wParam, lParam);
  }
}

namespace {

bool IsArrowKey(WPARAM key) { return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN; }

// Whether the window of a key message takes that key itself: it answers
// WM_GETDLGCODE with the key and the message, as the system's controls do.
bool WindowTakesKey(const MSG& message) {
  const LRESULT code = SendMessageW(message.hwnd, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message));
  if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return true;
  if (message.message == WM_CHAR) return (code & DLGC_WANTCHARS) != 0;
  if (message.wParam == VK_TAB) return (code & DLGC_WANTTAB) != 0;
  if (IsArrowKey(message.wParam)) return (code & DLGC_WANTARROWS) != 0;
  return false;
}

}  // namespace

BOOL IsDialogMessageW(HWND dialog, MSG* message) {
  if (message == nullptr || Find(dialog) == nullptr) return FALSE;
  if (!window_core::IsSelfOrDescendant(dialog, message->hwnd)) return FALSE;
  switch (message->message) {
    case WM_KEYDOWN: {
      const WPARAM key = message->wParam;
      if (key != VK_RETURN && key != VK_ESCAPE && key != VK_TAB && !IsArrowKey(key)) break;
      if (WindowTakesKey(*message)) break;
      if (key == VK_RETURN || key == VK_ESCAPE) {
        // No control here is a push button, so Enter means the default ID.
        const WORD command = static_cast<WORD>(key == VK_RETURN ? IDOK : IDCANCEL);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, command)));
      }
      // Tab and the arrows would move the focus; no other control takes it.
      return TRUE;
    }
    case WM_CHAR:
      if (message->wParam != L'\r' && message->wParam != 0x1B && message->wParam != L'\t') break;
      if (WindowTakesKey(*message)) break;
      return TRUE;
    default:
      break;
  }
  TranslateMessage(message);
  DispatchMessageW(message);
  return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
  // The first made of the dialog's children with that ID, found without
  // taking memory: the call cannot fail.
  const Window* found = nullptr;
  for (const auto& [handle, window] : window_core::Windows()) {
    if (window.parent == dialog && window.id == id && (found == nullptr || window.order < found->order)) {
      found = &window;
    }
  }
  return found == nullptr ? nullptr : found->handle;
}

int GetDlgCtrlID(HWND window) {
  const Window* w = Find(window);
  return w == nullptr || w->parent == nullptr ? 0 : w->id;
}

BOOL SetDlgItemTextW(HWND dialog, int id, const wchar_t* text) {
  const HWND item = GetDlgItem(dialog, id);
  return item == nullptr ? FALSE : SetWindowTextW(item, text);
}
