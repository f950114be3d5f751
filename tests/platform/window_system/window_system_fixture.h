#pragma once
// The fixture of the window-system suite: a window class that writes the
// messages it gets into a log, and the windows a test made, destroyed at its
// end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window_system.h"

namespace corvane_test {

// Where a window is made: position and size as CreateWindowExW takes them.
struct Place {
  int x = 10;
  int y = 10;
  int width = 200;
  int height = 100;
};

class WindowSystemTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A window of the logging class; its text names it in the log. A child
  // gets control ID `id`.
  HWND Make(const wchar_t* name, DWORD style, HWND parent = nullptr, Place place = {}, int id = 1);

  // "name:message" for WM_DESTROY ("destroy") and WM_NCDESTROY
  // ("ncdestroy"); "name:sizeT:WxH" for WM_SIZE of type T; "name:appN" for
  // the program's own message WM_APP + N.
  std::vector<std::string> m_log;

 private:
  static LRESULT LoggingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  std::vector<HWND> m_made;
};

// The window's client rectangle, and its top-left corner on the screen.
RECT ClientOf(HWND window);
POINT ClientOriginOf(HWND window);
RECT WindowRectOf(HWND window);

}  // namespace corvane_test
