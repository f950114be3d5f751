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
    case BoxAnswer::kButton:
      return "button";
    case BoxAnswer::kDismissed:
      return "dismissed";
  }
  return "";
}

void QueueBoxAnswer(BoxAnswer answer) { QueueBoxReply({answer, 0, false, std::nullopt}); }

void QueueBoxReply(BoxReply reply) { detail::GetState().answers.push_back(std::move(reply)); }

const std::vector<MessageBoxRecord>& MessageBoxes() { return detail::GetState().boxes; }

}  // namespace headless
