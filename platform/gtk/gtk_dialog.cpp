// Dialogs from templates, the default dialog procedure and the dialog
// manager's keyboard handling.

#include <cmath>

#include "platform/dialog_template.h"
#include "platform/gtk/gtk_state.h"
#include "platform/module_resources.h"

using gtk_backend::detail::Find;
using gtk_backend::detail::Window;

namespace {

constexpr const wchar_t* kDialogClass = L"#32770";

// Pixels for 4 horizontal and 8 vertical dialog units.
struct BaseUnits {
  int x = 0;
  int y = 0;
};

// MulDiv: a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
  // The product is taken in double, so it cannot overflow an int. For -3 * 6 / 4 the exact value
  // is -4.5, and the result -5.
  const double exact = static_cast<double>(a) * b / c;
  return static_cast<int>(exact < 0 ? -std::floor(-exact + 0.5) : std::floor(exact + 0.5));
}

// 8-point "MS Sans Serif" measures 6 x 13; every face is taken to measure as
// it does, and other sizes scale. Without a font: the system font's 8 x 16.
BaseUnits DialogBaseUnits(const DialogTemplate& t) {
  // At 10 points the width is 7.5, rounded to 8, and the height 16.25, rounded to 16.
  if (!(t.style & DS_SETFONT) || t.typeface.empty() || t.pointSize <= 0) return {8, 16};
  return {MulDiv(6, t.pointSize, 8), MulDiv(13, t.pointSize, 8)};
}

// A static picture shows its bitmap at the bitmap's size.
void ShowBitmap(HWND control, const BitmapInfo& bitmap) {
  Window* w = Find(control);
  if (w == nullptr || w->content == nullptr || !GTK_IS_IMAGE(w->content)) return;
  GdkPixbuf* pixbuf = gtk_backend::detail::PixbufFromPng(bitmap.png.data(), bitmap.png.size());
  if (pixbuf == nullptr) return;
  // The image takes its own reference, so the one held here can be dropped once the size is read.
  gtk_image_set_from_pixbuf(GTK_IMAGE(w->content), pixbuf);
  const int width = gdk_pixbuf_get_width(pixbuf);
  const int height = gdk_pixbuf_get_height(pixbuf);
  g_object_unref(pixbuf);
  SetWindowPos(control, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Fills a created, still hidden dialog and shows it if the template asks. Returns null when a
// control cannot be made or when the dialog was destroyed on the way.
HWND InitialiseDialog(HWND dialog, const DialogTemplate& t, HINSTANCE instance, DLGPROC dialogProc,
                      LPARAM initParam, const BaseUnits& units) {
  // With 6 x 13 base units, 50 units across are 75 pixels and 14 units down are 22.75, rounded to
  // 23.
  auto toX = [&](int dlu) { return MulDiv(dlu, units.x, 4); };
  auto toY = [&](int dlu) { return MulDiv(dlu, units.y, 8); };
  // Stored before any other message is sent from here, since DefDlgProcW looks the procedure up
  // for each message it gets.
  SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(dialogProc));
  if (t.style & DS_SETFONT) SendMessageW(dialog, WM_SETFONT, 0, FALSE);

  const ModuleResources* resources = ResourcesOfModule(instance);
  HWND firstTabStop = nullptr;
  for (const DialogItemTemplate& item : t.items) {
    // The dialog procedure can run during the font message or a control's creation and may destroy
    // the dialog, so the handle is tested again before each item.
    if (!IsWindow(dialog)) return nullptr;
    const std::wstring className =
        item.classOrdinal == kDialogClassStatic ? std::wstring(L"Static") : item.className;
    // An item with an ordinal has no text of its own: for a bitmap static the ordinal is the
    // resource to look up below.
    const HWND control = CreateWindowExW(item.exStyle, className.c_str(), item.textOrdinal ? L"" : item.text.c_str(),
                                         item.style | WS_CHILD, toX(item.x), toY(item.y), toX(item.cx), toY(item.cy),
                                         dialog, ControlIdAsMenu(static_cast<int>(item.id)), instance, nullptr);
    if (control == nullptr) {
      DestroyWindow(dialog);
      return nullptr;
    }
    if (item.textOrdinal && (item.style & SS_TYPEMASK) == SS_BITMAP && className == L"Static" &&
        resources != nullptr) {
      if (const std::optional<BitmapInfo> bitmap = resources->FindBitmap(*item.textOrdinal)) {
        ShowBitmap(control, *bitmap);
      }
    }
    if (firstTabStop == nullptr && (item.style & WS_TABSTOP)) firstTabStop = control;
  }
  if (!IsWindow(dialog)) return nullptr;
  // Sent once all controls exist, so that the procedure can find them by ID. The first control in
  // template order with WS_TABSTOP goes along, or null if there is none.
  if (dialogProc != nullptr) dialogProc(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTabStop), initParam);
  if (!IsWindow(dialog)) return nullptr;
  // The caller held WS_VISIBLE back until now, so the dialog appears with its controls in place
  // and initialised.
  if (t.style & WS_VISIBLE) ShowWindow(dialog, SW_SHOWNORMAL);
  return IsWindow(dialog) ? dialog : nullptr;
}

}  // namespace

HWND CreateDialogIndirectParamW(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND owner,
                                DLGPROC dialogProc, LPARAM initParam) {
  if (dialogTemplate == nullptr) return nullptr;
  const DialogTemplate& t = *dialogTemplate;
  const BaseUnits units = DialogBaseUnits(t);
  auto toX = [&](int dlu) { return MulDiv(dlu, units.x, 4); };
  auto toY = [&](int dlu) { return MulDiv(dlu, units.y, 8); };

  // The template gives the client area; the window is that plus its frame.
  const DWORD style = t.style & ~WS_VISIBLE;
  // The adjusted rectangle can start at negative coordinates, so the window's size is taken below
  // as right minus left and bottom minus top.
  RECT rect{0, 0, toX(t.cx), toY(t.cy)};
  AdjustWindowRectEx(&rect, style, FALSE, t.exStyle);
  POINT position{toX(t.x), toY(t.y)};
  // A template's position is relative to the owner's client area; a window that is not a child
  // needs it in screen coordinates.
  if (!(style & WS_CHILD) && owner != nullptr) MapWindowPoints(owner, nullptr, &position, 1);
  const HWND dialog = gtk_backend::detail::CreateWindowRecord(
      t.exStyle, kDialogClass, &DefDlgProcW, t.title.c_str(), style, position.x, position.y, rect.right - rect.left,
      rect.bottom - rect.top, owner, nullptr, instance, nullptr, true);
  if (dialog == nullptr) return nullptr;
  // An exception on the way must not leave a half-built dialog behind, so it is destroyed before
  // the exception goes on to the caller.
  try {
    return InitialiseDialog(dialog, t, instance, dialogProc, initParam, units);
  } catch (...) {
    DestroyWindow(dialog);
    throw;
  }
}

// The dialog procedure sees each message first, and a nonzero return means it handled it. The
// message's real result is then read from DWLP_MSGRESULT, cleared beforehand so that an earlier
// message's result is not returned; WM_INITDIALOG returns the procedure's own value.
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog, DWLP_DLGPROC));
  if (proc != nullptr) {
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
    const INT_PTR handled = proc(dialog, message, wParam, lParam);
    if (handled) return message == WM_INITDIALOG ? handled : GetWindowLongPtrW(dialog, DWLP_MSGRESULT);
    // The procedure may have destroyed the dialog, which leaves nothing for the default handling
    // to work on.
    if (Find(dialog) == nullptr) return 0;
  }
  switch (message) {
    // Posted, so the command runs after this message has returned. Nothing is destroyed here:
    // closing is up to whoever handles IDCANCEL.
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

// TRUE means the message has been dealt with, by translation and dispatch too, so the caller must
// not dispatch it again. Messages for windows outside the dialog give FALSE.
BOOL IsDialogMessageW(HWND dialog, MSG* message) {
  if (message == nullptr || Find(dialog) == nullptr) return FALSE;
  if (!gtk_backend::detail::IsSelfOrDescendant(dialog, message->hwnd)) return FALSE;
  switch (message->message) {
    case WM_KEYDOWN:
      if (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE) {
        // No control here is a push button, so Enter means the default ID.
        const WORD command = static_cast<WORD>(message->wParam == VK_RETURN ? IDOK : IDCANCEL);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, command)));
        return TRUE;
      }
      if (message->wParam == VK_TAB) return TRUE;
      break;
    case WM_CHAR:
      // The characters of the keys taken above are swallowed as well, so that no control receives
      // them as typed text.
      if (message->wParam == L'\r' || message->wParam == 0x1B || message->wParam == L'\t') return TRUE;
      break;
    default:
      break;
  }
  TranslateMessage(message);
  DispatchMessageW(message);
  return TRUE;
}

// Searches direct children only. The window table's own order does not matter: among children
// sharing an ID, the one with the lowest `order` wins.
HWND GetDlgItem(HWND dialog, int id) {
  const Window* found = nullptr;
  for (const auto& [handle, window] : gtk_backend::detail::GetState().windows) {
    if (window.parent == dialog && window.id == id && (found == nullptr || window.order < found->order)) {
      found = &window;
    }
  }
  return found == nullptr ? nullptr : found->handle;
}

// Zero stands for an unknown or top-level window, but a child whose ID is 0 gives the same answer.
int GetDlgCtrlID(HWND window) {
  const Window* w = Find(window);
  return w == nullptr || w->parent == nullptr ? 0 : w->id;
}

BOOL SetDlgItemTextW(HWND dialog, int id, const wchar_t* text) {
  const HWND item = GetDlgItem(dialog, id);
  return item == nullptr ? FALSE : SetWindowTextW(item, text);
}
