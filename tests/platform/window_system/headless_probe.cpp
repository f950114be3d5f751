// The suite's probe on the headless backend: what it keeps of each window.

#include <algorithm>

#include "platform/headless/headless_control.h"
#include "tests/platform/window_system/backend_probe.h"

namespace corvane_test {

bool BackendReady() { return true; }

// Windows and classes that earlier tests left go here, so each test registers its classes anew.
void ResetBackend() { headless::Reset(); }

// The answer is queued before the box opens, so no timer has to look for it.
void AnswerNextBox(Answer answer) {
  switch (answer) {
    case Answer::kOk:
      headless::QueueBoxAnswer(headless::BoxAnswer::kOk);
      break;
    case Answer::kCancel:
      headless::QueueBoxAnswer(headless::BoxAnswer::kCancel);
      break;
    case Answer::kClose:
      headless::QueueBoxAnswer(headless::BoxAnswer::kClose);
      break;
  }
}

void AnswerNextTaskDialog(const TaskAnswer& answer) {
  // A zero button becomes a close: button 100 is queued as kButton with 100, button 0 as kClose.
  headless::QueueBoxReply({answer.button != 0 ? headless::BoxAnswer::kButton : headless::BoxAnswer::kClose,
                           answer.button, answer.check, answer.typed});
}

std::vector<int> ShownIconSizes(HWND window) {
  std::vector<int> sizes;
  const std::optional<headless::WindowState> state = headless::GetWindowState(window);
  if (!state) return sizes;
  // Either icon may be unset, so a window gives none, one or two sizes.
  for (const auto& icon : {state->smallIcon, state->bigIcon}) {
    if (icon) sizes.push_back(icon->width);
  }
  std::sort(sizes.begin(), sizes.end());
  return sizes;
}

}  // namespace corvane_test
