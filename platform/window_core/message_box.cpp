// Message boxes and task dialogs: the rules of their styles, buttons and
// results, for every backend.

#include <algorithm>

#include "platform/window_core/window_table.h"

namespace {

// Only the low four bits of the style choose the button set, so icon and default-button flags do
// not matter: 0x33 & 0x0F is 0x03, which has a Cancel button. A set that is not listed counts as
// having none.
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

// The request of MessageBoxWithDetailW lists no buttons of its own, so kButton has no ID to report
// here and counts as OK.
int ResultOf(window_core::BoxAnswer answer, bool hasCancel) {
  switch (answer) {
    case window_core::BoxAnswer::kOk:
    case window_core::BoxAnswer::kButton:
      return IDOK;
    case window_core::BoxAnswer::kCancel:
    case window_core::BoxAnswer::kClose:
    case window_core::BoxAnswer::kDismissed:
      // Without a Cancel button, Esc and the close button mean OK.
      return hasCancel ? IDCANCEL : IDOK;
    case window_core::BoxAnswer::kFail:
      return 0;
  }
  // Every enumerator returns above; this covers a value outside the enumeration.
  return 0;
}

// The button a task dialog's answer chose: a button it has, or IDCANCEL
// for a dialog that was closed.
int ButtonOf(const window_core::MessageBoxRequest& box, const window_core::BoxReply& reply) {
  const auto has = [&](int id) {
    return std::any_of(box.buttons.begin(), box.buttons.end(), [&](const auto& button) { return button.id == id; });
  };
  switch (reply.answer) {
    case window_core::BoxAnswer::kButton:
      // An ID that the box does not have is not passed on: it falls through and counts as the
      // default button.
      if (has(reply.button)) return reply.button;
      [[fallthrough]];
    case window_core::BoxAnswer::kOk:
      // The default may name a button that is not there: default 7 with buttons 1 and 2 gives 1.
      // front() needs a non-empty list, which TaskDialogIndirect ensures by refusing a config
      // without buttons.
      return has(box.defaultButton) ? box.defaultButton : box.buttons.front().id;
    case window_core::BoxAnswer::kCancel:
    case window_core::BoxAnswer::kClose:
    case window_core::BoxAnswer::kDismissed:
    case window_core::BoxAnswer::kFail:
      return IDCANCEL;
  }
  return IDCANCEL;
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
  // Only a null caption becomes "Error"; an empty one stays empty.
  box.caption = caption != nullptr ? caption : L"Error";
  box.style = style;
  box.hasCancel = HasCancelButton(style);
  window_core::WindowBackend& backend = window_core::Backend();
  const window_core::BoxReply reply = backend.RunMessageBox(box);
  const int result = ResultOf(reply.answer, box.hasCancel);
  // The backend hears of every outcome, including the 0 of a box that could not be shown.
  backend.MessageBoxAnswered(box, reply, result);
  return result;
}

HRESULT TaskDialogIndirect(const TASKDIALOGCONFIG* config, int* button, int* radioButton, BOOL* verificationChecked) {
  // The outputs are cleared before any check, so a failed call leaves 0 and FALSE in them. The
  // radio button result keeps this 0 on success too.
  if (button != nullptr) *button = 0;
  if (radioButton != nullptr) *radioButton = 0;
  if (verificationChecked != nullptr) *verificationChecked = FALSE;
  if (config == nullptr || config->cButtons == 0 || config->pButtons == nullptr) return E_INVALIDARG;
  if (config->hwndParent != nullptr && !IsWindow(config->hwndParent)) return E_INVALIDARG;
  window_core::MessageBoxRequest box;
  box.owner = config->hwndParent;
  box.text = config->pszMainInstruction != nullptr ? config->pszMainInstruction : L"";
  box.detail = config->pszContent != nullptr ? config->pszContent : L"";
  box.caption = config->pszWindowTitle != nullptr ? config->pszWindowTitle : L"";
  // Only the icon bits of a message-box style pass; the buttons come from the list below.
  box.style = config->uIcon & 0xF0;
  for (UINT i = 0; i < config->cButtons; ++i) {
    const TASKDIALOG_BUTTON& given = config->pButtons[i];
    box.buttons.push_back({given.nButtonID, given.pszButtonText != nullptr ? given.pszButtonText : L""});
    if (given.nButtonID == IDCANCEL) box.hasCancel = true;
  }
  // A default of 0 means the first button. An ID that matches no button is kept here and resolved
  // by ButtonOf.
  box.defaultButton = config->nDefaultButton != 0 ? config->nDefaultButton : box.buttons.front().id;
  if (config->pszVerificationText != nullptr) box.checkText = config->pszVerificationText;
  // box.input holds a value exactly when pInput is given; the write-back at the end relies on
  // that.
  if (config->pInput != nullptr) box.input = *config->pInput;
  if (config->pfKeepOpen != nullptr) {
    const PFTASKDIALOGKEEPOPEN keepOpen = config->pfKeepOpen;
    const LONG_PTR data = config->lpCallbackData;
    // The callback and its data are captured by value, so the function does not refer back to the
    // config.
    box.stillWanted = [keepOpen, data] { return keepOpen(data) != FALSE; };
  }
  window_core::WindowBackend& backend = window_core::Backend();
  const window_core::BoxReply reply = backend.RunMessageBox(box);
  // Failure is sorted out before ButtonOf, which would turn it into IDCANCEL. As 0 stands for
  // failure, a button needs a nonzero ID to be reported as chosen.
  const int chosen = reply.answer == window_core::BoxAnswer::kFail ? 0 : ButtonOf(box, reply);
  backend.MessageBoxAnswered(box, reply, chosen);
  if (chosen == 0) return E_FAIL;
  if (button != nullptr) *button = chosen;
  if (verificationChecked != nullptr) *verificationChecked = !box.checkText.empty() && reply.checked ? TRUE : FALSE;
  // The text is written back whichever button was chosen, Cancel included; without a reply text
  // the first text goes back.
  if (config->pInput != nullptr) *config->pInput = reply.input.value_or(*box.input);
  return S_OK;
}
