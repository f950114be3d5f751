/*
 * Records window-system calls in one shared object instead of showing anything. ShowWindow may
 * change the active window that GetActiveWindow reports afterwards, so the order of the calls
 * decides who owns a box. Tests set the answers first and read the recorded calls later.
 */
#include "window_system_double.h"

namespace resources_test {

WindowSystemDouble& WindowSystem() {
  static WindowSystemDouble system;
  return system;
}

HWND FakeWindow(int n) {
  static char windows[16];
  // Addresses inside a static array are distinct and never null; n has to stay within 0 to 15.
  return reinterpret_cast<HWND>(&windows[n]);
}

}  // namespace resources_test

using resources_test::WindowCall;
using resources_test::WindowSystem;

BOOL ShowWindow(HWND window, int command) {
  WindowCall call{.kind = WindowCall::kShowWindow};
  call.window = window;
  call.command = command;
  WindowSystem().calls.push_back(call);
  if (command == SW_SHOWNORMAL && !WindowSystem().activationHeldElsewhere) WindowSystem().activeWindow = window;
  return FALSE;
}

HWND GetActiveWindow() {
  WindowCall call{.kind = WindowCall::kGetActiveWindow};
  call.window = WindowSystem().activeWindow;
  WindowSystem().calls.push_back(call);
  return WindowSystem().activeWindow;
}

int MessageBoxWithDetailW(HWND owner, const wchar_t* text, const wchar_t* detail, const wchar_t* caption, UINT style) {
  // A null text or caption is recorded as "<null>", so it cannot be mistaken for an empty one.
  WindowSystem().calls.push_back({.kind = WindowCall::kMessageBox,
                                  .window = owner,
                                  .text = text != nullptr ? text : L"<null>",
                                  .detail = detail != nullptr ? detail : L"",
                                  .caption = caption != nullptr ? caption : L"<null>",
                                  .style = style});
  return WindowSystem().messageBoxResult;
}

int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT style) {
  return MessageBoxWithDetailW(owner, text, nullptr, caption, style);
}
