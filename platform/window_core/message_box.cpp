// Message boxes: the rules of their styles and results, for every backend.

#include "platform/window_core/window_table.h"

namespace {

bool HasCancelButton(UINT style) {
  switch (style & 0x0F) {
    case MB_OKCANCEL:
    case 0x03:  // MB_YESNOCANCEL
    case 0x05:  // MB_RETRYCANCEL
    case 0x06:  // MB_CANCELTRYCONTINUE
      return true;
    default:
      return false;
  }
}

int ResultOf(window_core::BoxAnswer answer, bool hasCancel) {
  switch (answer) {
    case window_core::BoxAnswer::kOk:
      return IDOK;
    case window_core::BoxAnswer::kCancel:
    case window_core::BoxAnswer::kClose:
      // Without a Cancel button, Esc and the close button mean OK.
      return hasCancel ? IDCANCEL : IDOK;
    case window_core::BoxAnswer::kFail:
      return 0;
  }
  return 0;
}

}  // namespace

int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT style) {
  return MessageBoxWithDetailW(owner, text, nullptr, caption, style);
}

int MessageBoxWithDetailW(HWND owner, const wchar_t* text, const wchar_t* detail, const wchar_t* caption, UINT style) {
  // An owner that is not a window makes the call fail.
  if (owner != nullptr && !IsWindow(owner)) return 0;
  window_core::MessageBoxRequest box;
  box.owner = owner;
  box.text = text != nullptr ? text : L"";
  box.detail = detail != nullptr ? detail : L"";
  box.caption = caption != nullptr ? caption : L"Error";
  box.style = style;
  box.hasCancel = HasCancelButton(style);
  window_core::WindowBackend& backend = window_core::Backend();
  const window_core::BoxAnswer answer = backend.RunMessageBox(box);
  const int result = ResultOf(answer, box.hasCancel);
  backend.MessageBoxAnswered(box, answer, result);
  return result;
}
