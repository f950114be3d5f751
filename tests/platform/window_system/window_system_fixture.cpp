/*
 * Gives each test a window class whose procedure writes selected messages to the running test's
 * log, and helpers that read window geometry. Set-up registers the class and makes the test
 * current; windows from Make are remembered, and tear-down destroys them and empties the queue
 * before the test stops being current.
 */
#include "tests/platform/window_system/window_system_fixture.h"

#include "tests/platform/window_system/backend_probe.h"

namespace corvane_test {
namespace {

constexpr wchar_t kLoggingClass[] = L"SuiteLogging";
// The window procedure is static and has no test object, so it reaches the log through this.
WindowSystemTest* g_pCurrent = nullptr;

std::string Narrow(const wchar_t* text) {
  std::string result;
  for (; *text != L'\0'; ++text) result += static_cast<char>(*text);
  return result;
}

}  // namespace

void WindowSystemTest::SetUp() {
  // The skip returns at once, so neither the current test nor the class is set.
  if (!BackendReady()) GTEST_SKIP() << "the backend cannot run here (no display)";
  ResetBackend();
  g_pCurrent = this;
  WNDCLASSEXW windowClass;
  windowClass.lpszClassName = kLoggingClass;
  windowClass.lpfnWndProc = &WindowSystemTest::LoggingProc;
  RegisterClassExW(&windowClass);  // 0 when an earlier test registered it
}

void WindowSystemTest::TearDown() {
  for (HWND window : m_made) {
    // A child goes with its parent, and a test may destroy its own windows, so a remembered handle
    // can be gone already.
    if (IsWindow(window)) DestroyWindow(window);
  }
  MSG message;
  // Left-over messages, a WM_QUIT among them, would otherwise reach the next test's loop.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  g_pCurrent = nullptr;
}

HWND WindowSystemTest::Make(const wchar_t* name, DWORD style, HWND parent, Place place, int id) {
  const HWND window = CreateWindowExW(0, kLoggingClass, name, style, place.x, place.y, place.width, place.height,
                                      parent, (style & WS_CHILD) ? ControlIdAsMenu(id) : nullptr, nullptr, nullptr);
  if (window != nullptr) m_made.push_back(window);
  return window;
}

LRESULT WindowSystemTest::LoggingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_pCurrent != nullptr) {
    wchar_t name[32] = {};
    GetWindowTextW(window, name, 32);
    const std::string who = Narrow(name);
    switch (message) {
      case WM_DESTROY:
        g_pCurrent->m_log.push_back(who + ":destroy");
        break;
      case WM_NCDESTROY:
        g_pCurrent->m_log.push_back(who + ":ncdestroy");
        break;
      case WM_SIZE:
        // A restored window with a 423 x 146 client area, titled w, logs "w:size0:423x146".
        g_pCurrent->m_log.push_back(who + ":size" + std::to_string(wParam) + ":" + std::to_string(LOWORD(lParam)) +
                                    "x" + std::to_string(HIWORD(lParam)));
        break;
      default:
        // WM_APP + 3 sent to w logs "w:app3"; other messages below WM_APP are not logged.
        if (message >= WM_APP) g_pCurrent->m_log.push_back(who + ":app" + std::to_string(message - WM_APP));
        break;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

RECT ClientOf(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return rect;
}

POINT ClientOriginOf(HWND window) {
  POINT origin{0, 0};
  MapWindowPoints(window, nullptr, &origin, 1);
  return origin;
}

RECT WindowRectOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

}  // namespace corvane_test
