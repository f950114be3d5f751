#pragma once
// What the window-system suite needs of the backend it runs on, beyond the
// window system's own calls: a screen to run on, a clean start, a person
// who answers message boxes, and the icons as the screen shows them. The
// suite is built once with each backend, each with its own probe.

#include <optional>
#include <string>
#include <vector>

#include "platform/window_system.h"

namespace corvane_test {

// Whether the backend can run here; the first call makes it ready (an X
// display of the suite's own for the desktop backend).
bool BackendReady();
// Forgets what earlier tests left where the backend can (the headless one
// drops its windows and classes).
void ResetBackend();

enum class Answer { kOk, kCancel, kClose };
// How a person answers the next message box.
void AnswerNextBox(Answer answer);

// How a person answers the next task dialog: what they type into its input
// line (nothing: they leave it), whether they check its check box, and the
// button they choose (0: they close the dialog instead).
struct TaskAnswer {
  std::optional<std::wstring> typed;
  bool check = false;
  int button = 0;
};
void AnswerNextTaskDialog(const TaskAnswer& answer);

// The sizes in pixels (width, which is the height) of the icons that the
// top-level window shows, smallest first.
std::vector<int> ShownIconSizes(HWND window);

}  // namespace corvane_test
