// Placement on the backend under the suite: minimizing, maximizing and
// restoring with the sizes WM_SIZE tells, the client area of a minimized
// window, and centring on the work area.

#include "platform/wtl/window.h"
#include "tests/platform/window_system/window_system_fixture.h"

namespace corvane_test {
namespace {

constexpr DWORD kMainStyle = 0x00CF0040;  // caption, window menu, sizing border, boxes

std::string SizeEntry(const char* name, WPARAM type, const RECT& client) {
  return std::string(name) + ":size" + std::to_string(type) + ":" + std::to_string(client.right) + "x" +
         std::to_string(client.bottom);
}

TEST_F(WindowSystemTest, MinimizeMaximizeAndRestoreTellTheirSizesAndKeepTheNormalRectangle) {
  const HWND window = Make(L"w", kMainStyle);
  ShowWindow(window, SW_SHOWNORMAL);
  const RECT normal = WindowRectOf(window);
  const RECT normalClient = ClientOf(window);
  m_log.clear();

  ShowWindow(window, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(window));
  EXPECT_NE(GetActiveWindow(), window);
  EXPECT_EQ(ClientOf(window).right, 0);
  EXPECT_EQ(ClientOf(window).bottom, 0);
  // An empty client area has no frame around it: it starts at the window's
  // own corner.
  const RECT iconic = WindowRectOf(window);
  EXPECT_EQ(ClientOriginOf(window).x, iconic.left);
  EXPECT_EQ(ClientOriginOf(window).y, iconic.top);

  ShowWindow(window, SW_RESTORE);
  EXPECT_FALSE(IsIconic(window));
  ShowWindow(window, SW_MAXIMIZE);
  RECT workArea{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0));
  RECT maximizedClient = ClientOf(window);
  ShowWindow(window, SW_RESTORE);

  const RECT none{0, 0, 0, 0};
  EXPECT_EQ(m_log, (std::vector<std::string>{
                       SizeEntry("w", SIZE_MINIMIZED, none), SizeEntry("w", SIZE_RESTORED, normalClient),
                       SizeEntry("w", SIZE_MAXIMIZED, maximizedClient), SizeEntry("w", SIZE_RESTORED, normalClient)}));
  // Maximized, the client area fills the work area's width.
  EXPECT_EQ(maximizedClient.right, workArea.right - workArea.left);
  const RECT after = WindowRectOf(window);
  EXPECT_EQ(after.left, normal.left);
  EXPECT_EQ(after.top, normal.top);
  EXPECT_EQ(after.right, normal.right);
  EXPECT_EQ(after.bottom, normal.bottom);
  EXPECT_EQ(GetActiveWindow(), window);
}

TEST_F(WindowSystemTest, ResizeClientGivesTheClientAreaAndCenterWindowCentresOnTheWorkArea) {
  CWindow window(Make(L"centred", kMainStyle));
  ASSERT_TRUE(window.ResizeClient(321, 123));
  EXPECT_EQ(ClientOf(window).right, 321);
  EXPECT_EQ(ClientOf(window).bottom, 123);
  ASSERT_TRUE(window.CenterWindow());
  RECT area{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
  const RECT rect = WindowRectOf(window);
  const LONG width = rect.right - rect.left;
  const LONG height = rect.bottom - rect.top;
  EXPECT_EQ(rect.left, (area.left + area.right) / 2 - width / 2);
  EXPECT_EQ(rect.top, (area.top + area.bottom) / 2 - height / 2);
}

}  // namespace
}  // namespace corvane_test
