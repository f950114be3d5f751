#pragma once
// What the window-system suite needs of the backend it runs on, beyond the
// window system's own calls: a screen to run on, a clean start, a person
// who answers message boxes, and the icons as the screen shows them. The
// suite is built once with each backend, each with its own probe.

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

// The sizes in pixels (width, which is the height) of the icons that the
// top-level window shows, smallest first.
std::vector<int> ShownIconSizes(HWND window);

}  // namespace corvane_test
