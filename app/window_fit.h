#pragma once
// A client area that fits the screen: when the window that the settings'
// client area needs (with its frame) is larger than the work area, it takes
// the largest client area of the same shape that fits, and the page is
// zoomed to fill it, so that nothing of the page is cut off and the window
// can still be centred on the work area.

#include "platform/window_system.h"

namespace app {

// The page is never zoomed below this, however large its client area.
inline constexpr int kMinZoomPercent = 10;

struct FittedClient {
  int width = 0;
  int height = 0;
  // The page's zoom that fills it: 100 when the client area fits as it is.
  int zoomPercent = 100;
};

// `width` by `height` (both above 0) as it fits a work area of `workWidth`
// by `workHeight` in a window whose frame adds `frameWidth` and
// `frameHeight` to the client area: unchanged when it fits, else scaled by
// the largest whole percentage with which the window fits, each side
// rounded down. Below kMinZoomPercent (a client area of more than ten
// screens), the largest client area of its shape that fits, with the page
// at kMinZoomPercent.
FittedClient FitClientToWorkArea(int width, int height, int frameWidth, int frameHeight, int workWidth, int workHeight);

}  // namespace app
