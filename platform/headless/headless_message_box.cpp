// Message boxes as the tests see them: recorded with their owner, text,
// caption and style, and answered by the scripted user (headless_backend.cpp).

#include "platform/headless/headless_state.h"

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

void QueueBoxAnswer(BoxAnswer answer) { detail::GetState().answers.push_back(answer); }

const std::vector<MessageBoxRecord>& MessageBoxes() { return detail::GetState().boxes; }

}  // namespace headless
