// The real corvane on a screen smaller than its package (1024 x 600, a
// netbook's, with an 800 x 600 package) under a window manager: the window
// takes the largest client area of the package's shape that fits with the
// manager's frame, and the page is zoomed to fill it, so that its corners
// are all on the screen; the window is centred as always.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/desktop/desktop_fixture.h"
#include "tests/desktop/page_fixtures.h"

namespace corvane_test {
namespace {

constexpr int kSmallWidth = 1024;
constexpr int kSmallHeight = 600;
constexpr int kPackageWidth = 800;
constexpr int kPackageHeight = 600;
constexpr int kCorner = 60;

constexpr Rgb kBackground{0x80, 0x80, 0x80};
constexpr Rgb kTopLeft{0xC0, 0x20, 0x20};
constexpr Rgb kTopRight{0x20, 0xC0, 0x40};
constexpr Rgb kBottomLeft{0x20, 0x40, 0xC0};
constexpr Rgb kBottomRight{0xE0, 0x90, 0x10};

std::string Square(const char* place, const Rgb& colour) {
  return "<div style=\"position: absolute; " + std::string(place) + " width: " + std::to_string(kCorner) +
         "px; height: " + std::to_string(kCorner) + "px; background: " + ToText(colour) + "\"></div>";
}

// A page of exactly the package's size with a square of its own colour in
// each corner.
std::string CornersPage() {
  return "<!DOCTYPE html><html><body style=\"margin: 0; background: " + ToText(kBackground) +
         "\"><div style=\"position: relative; width: " + std::to_string(kPackageWidth) +
         "px; height: " + std::to_string(kPackageHeight) + "px\">" + Square("left: 0; top: 0;", kTopLeft) +
         Square("right: 0; top: 0;", kTopRight) + Square("left: 0; bottom: 0;", kBottomLeft) +
         Square("right: 0; bottom: 0;", kBottomRight) + "</div></body></html>";
}

class SmallScreenTest : public DesktopTest {
 protected:
  void SetUp() override { StartDisplay(kSmallWidth, kSmallHeight); }
};

TEST_F(SmallScreenTest, TheWholePageIsShownZoomedInTheLargestWindowThatFits) {
  WindowManager manager;
  if (!manager.Running()) GTEST_SKIP() << "no window manager could be started (openbox missing?)";
  TempDir input;
  const std::filesystem::path package = input / "large.mvk";
  WritePackage(package, {Settings("index.html", kPackageWidth, kPackageHeight), {"index.html", CornersPage()}});
  const auto [program, windows] = StartAndWait(package.string());
  ASSERT_EQ(windows.size(), 1u);
  const std::optional<FrameExtents> frame = FrameExtentsOf(windows[0]);
  ASSERT_TRUE(frame) << "the manager put no frame around the window";

  // The largest whole percentage with which the window fits the screen.
  const int percent = std::min((kSmallWidth - frame->left - frame->right) * 100 / kPackageWidth,
                               (kSmallHeight - frame->top - frame->bottom) * 100 / kPackageHeight);
  ASSERT_LT(percent, 100);
  const int width = kPackageWidth * percent / 100;
  const int height = kPackageHeight * percent / 100;
  const std::optional<WindowGeometry> client = GeometryOf(windows[0]);
  ASSERT_TRUE(client);
  EXPECT_EQ(client->width, width);
  EXPECT_EQ(client->height, height);
  const int outerWidth = frame->left + width + frame->right;
  const int outerHeight = frame->top + height + frame->bottom;
  EXPECT_EQ(client->x - frame->left, kSmallWidth / 2 - outerWidth / 2);
  EXPECT_EQ(client->y - frame->top, kSmallHeight / 2 - outerHeight / 2);

  // Every corner of the page is in the window, at the window's corners.
  const std::optional<Screenshot> shot = WaitForPicture(
      windows[0], "small_screen", [&](const Screenshot& s) { return s.Pixel(width - 5, height - 5) == kBottomRight; });
  ASSERT_TRUE(shot);
  EXPECT_EQ(ToText(shot->Pixel(5, 5)), ToText(kTopLeft)) << "see " << ScreenshotPath("small_screen");
  EXPECT_EQ(ToText(shot->Pixel(width - 5, 5)), ToText(kTopRight)) << "see " << ScreenshotPath("small_screen");
  EXPECT_EQ(ToText(shot->Pixel(5, height - 5)), ToText(kBottomLeft)) << "see " << ScreenshotPath("small_screen");
  EXPECT_EQ(ToText(shot->Pixel(width - 5, height - 5)), ToText(kBottomRight))
      << "see " << ScreenshotPath("small_screen");
  // The squares are zoomed with the page.
  const int corner = kCorner * percent / 100;
  EXPECT_EQ(ToText(shot->Pixel(corner + 3, 5)), ToText(kBackground)) << "see " << ScreenshotPath("small_screen");

  ASSERT_TRUE(SendCloseRequest(windows[0]));
  EXPECT_EQ(program->WaitForExit(kExitTimeout), 2);
  EXPECT_TRUE(m_temp.Entries().empty());
  std::filesystem::remove(package);
}

}  // namespace
}  // namespace corvane_test
