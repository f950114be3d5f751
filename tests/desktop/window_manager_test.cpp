// corvane under a window manager: the demo's client area is 800 x 600
// inside the manager's frame, and the whole frame is centred on the screen
// by the manager's own frame extents, not by assumed ones.

#include <gtest/gtest.h>

#include "tests/desktop/desktop_fixture.h"

namespace corvane_test {
namespace {

using WindowManagerTest = DesktopTest;

TEST_F(WindowManagerTest, DemoIsCentredWithTheWindowManagersFrame) {
  if (!RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  WindowManager manager;
  if (!manager.Running()) GTEST_SKIP() << "no window manager could be started (openbox missing?)";
  const auto [program, windows] = StartAndWait(DEMO_PACKAGE);
  ASSERT_EQ(windows.size(), 1u) << "the main window did not appear alone";
  const std::optional<WindowGeometry> client = GeometryOf(windows[0]);
  const std::optional<FrameExtents> frame = FrameExtentsOf(windows[0]);
  ASSERT_TRUE(client);
  ASSERT_TRUE(frame) << "the manager put no frame around the window";
  EXPECT_GT(frame->top, 0);
  EXPECT_EQ(client->width, 800);
  EXPECT_EQ(client->height, 600);
  // The frame's centre on the screen's, divisions truncated.
  const int outerWidth = frame->left + client->width + frame->right;
  const int outerHeight = frame->top + client->height + frame->bottom;
  EXPECT_EQ(client->x - frame->left, kScreenWidth / 2 - outerWidth / 2);
  EXPECT_EQ(client->y - frame->top, kScreenHeight / 2 - outerHeight / 2);
  EXPECT_TRUE(WaitUntilPainted(windows[0], "window-manager-demo")) << "the page is not shown";

  ASSERT_TRUE(SendCloseRequest(windows[0]));
  EXPECT_EQ(program->WaitForExit(kExitTimeout), 2);
  EXPECT_TRUE(m_temp.Entries().empty());
}

}  // namespace
}  // namespace corvane_test
