// A client area that the work area cannot hold with its window's frame is
// scaled by the largest whole percentage with which it fits; one that fits
// stays as it is.

#include "app/window_fit.h"

#include <gtest/gtest.h>

namespace app {
namespace {

struct FitCase {
  const char* name;
  int width, height;            // the settings
  int frameWidth, frameHeight;  // what the frame adds
  int workWidth, workHeight;
  FittedClient fitted;
};

TEST(FitClientToWorkArea, ScalesOnlyWhatDoesNotFitByTheLargestWholePercentage) {
  const FitCase cases[] = {
      {"Fits", 800, 600, 8, 27, 1280, 1024, {800, 600, 100}},
      {"FitsExactly", 800, 600, 8, 27, 808, 627, {800, 600, 100}},
      {"OnePixelTooHigh", 800, 600, 8, 27, 808, 626, {792, 594, 99}},
      // A netbook: 1016 x 573 of room, 95 per cent of the height.
      {"NetbookScreen", 800, 600, 8, 27, 1024, 600, {760, 570, 95}},
      // 1920 x 1080 at scale 2 is 960 x 540 for the program.
      {"ScaledFullHd", 800, 600, 8, 27, 960, 540, {680, 510, 85}},
      {"TooWide", 2000, 500, 0, 0, 1280, 1024, {1280, 320, 64}},
      // Below 10 per cent the window still fits in the settings' shape, and
      // the page is at 10 per cent.
      {"TinyWorkArea", 800, 600, 8, 27, 50, 50, {30, 23, 10}},
      {"FrameLargerThanTheWorkArea", 800, 600, 100, 100, 50, 50, {0, 0, 10}},
      // The arithmetic does not overflow.
      {"HugeSettings", 2147483647, 2147483647, 8, 27, 1280, 1024, {997, 997, 10}},
      {"HugeWidth", 2147483647, 650, 8, 27, 1280, 1024, {1272, 0, 10}},
  };
  for (const FitCase& c : cases) {
    const FittedClient fitted =
        FitClientToWorkArea(c.width, c.height, c.frameWidth, c.frameHeight, c.workWidth, c.workHeight);
    EXPECT_EQ(fitted.width, c.fitted.width) << c.name;
    EXPECT_EQ(fitted.height, c.fitted.height) << c.name;
    EXPECT_EQ(fitted.zoomPercent, c.fitted.zoomPercent) << c.name;
  }
}

}  // namespace
}  // namespace app
