// The suite's probe on the Windows backend: what the system's windows show,
// found through the system's own calls (win32_probe_system.cpp); a display
// of the suite's own comes from the test's runner (tests/wine/with_display.sh).

#include <algorithm>

#include "tests/platform/window_system/backend_probe.h"
#include "tests/platform/window_system/win32_probe_system.h"

namespace corvane_test {

bool BackendReady() { return win32_probe::WindowsCanBeMade(); }

void ResetBackend() {}

void AnswerNextBox(Answer answer) {
  switch (answer) {
    case Answer::kOk:
      win32_probe::AnswerNextBox(win32_probe::Press::kOk);
      break;
    case Answer::kCancel:
      win32_probe::AnswerNextBox(win32_probe::Press::kCancel);
      break;
    case Answer::kClose:
      win32_probe::AnswerNextBox(win32_probe::Press::kClose);
      break;
  }
}

void AnswerNextTaskDialog(const TaskAnswer& answer) {
  win32_probe::AnswerNextTaskDialog(answer.typed, answer.check, answer.button);
}

std::vector<int> ShownIconSizes(HWND window) {
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  std::vector<int> sizes = win32_probe::IconWidths(title);
  std::sort(sizes.begin(), sizes.end());
  return sizes;
}

}  // namespace corvane_test
