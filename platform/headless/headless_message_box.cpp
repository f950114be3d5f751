// Message boxes: recorded with their owner, text, caption and style, and
// answered by the scripted user.

#include "platform/headless/headless_state.h"

using headless::BoxAnswer;
using headless::detail::GetState;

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

int ResultOf(BoxAnswer answer, UINT style) {
  switch (answer) {
    case BoxAnswer::kOk:
      return IDOK;
    case BoxAnswer::kCancel:
    case BoxAnswer::kClose:
      // Without a Cancel button, Esc and the close button mean OK.
      return HasCancelButton(style) ? IDCANCEL : IDOK;
    case BoxAnswer::kFail:
      return 0;
  }
  return 0;
}

}  // namespace

namespace headless {

const char* BoxAnswerName(BoxAnswer answer) {
  switch (answer) {
    case BoxAnswer::kOk:
      return "ok";
    case BoxAnswer::kCancel:
      return "cancel";
    case BoxAnswer::kClose:
      return "close";
    case BoxAnswer::kFail:
      return "fail";
  }
  return "";
}

void QueueBoxAnswer(BoxAnswer answer) { GetState().answers.push_back(answer); }

const std::vector<MessageBoxRecord>& MessageBoxes() { return GetState().boxes; }

}  // namespace headless

int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT style) {
  auto& state = GetState();
  // An owner that is not a window makes the call fail.
  if (owner != nullptr && !IsWindow(owner)) return 0;
  headless::MessageBoxRecord record;
  record.owner = owner;
  record.text = text != nullptr ? text : L"";
  record.caption = caption != nullptr ? caption : L"Error";
  record.style = style;
  if (!state.answers.empty()) {
    record.answer = state.answers.front();
    state.answers.pop_front();
  }
  record.result = ResultOf(record.answer, style);
  record.cursor = headless::CurrentCursor();
  state.boxes.push_back(record);
  if (state.observer != nullptr) state.observer->OnMessageBox(record);
  return record.result;
}
