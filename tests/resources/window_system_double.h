#pragma once
// A recording stand-in for the window-system calls of the message
// procedure (platform/window_system.h), linked into this test binary only.
// ShowWindow with SW_SHOWNORMAL activates the window, as the real one does,
// unless a test holds the activation elsewhere.

#include <string>
#include <vector>

#include "platform/window_system.h"

namespace resources_test {

struct WindowCall {
  enum Kind { kShowWindow, kGetActiveWindow, kMessageBox } kind;
  HWND window = nullptr;      // ShowWindow: the window; MessageBoxW: the owner; GetActiveWindow: the result
  int command = 0;            // ShowWindow
  std::wstring text = {};     // MessageBoxW
  std::wstring detail = {};   // MessageBoxWithDetailW; empty for MessageBoxW
  std::wstring caption = {};  // MessageBoxW
  UINT style = 0;             // MessageBoxW
};

struct WindowSystemDouble {
  std::vector<WindowCall> calls;
  HWND activeWindow = nullptr;
  // When set, ShowWindow does not change the active window.
  bool activationHeldElsewhere = false;
  // What MessageBoxW returns.
  int messageBoxResult = IDOK;
};

// The one double; reset by each test.
WindowSystemDouble& WindowSystem();

// Distinct fake window handles.
HWND FakeWindow(int n);

}  // namespace resources_test
