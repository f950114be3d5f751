#include "app/window_fit.h"

#include <algorithm>
#include <cstdint>

namespace app {

FittedClient FitClientToWorkArea(int width, int height, int frameWidth, int frameHeight, int workWidth,
                                 int workHeight) {
  // 64-bit: the settings' sizes and the percentages multiply.
  const std::int64_t roomWidth = std::max<std::int64_t>(std::int64_t{workWidth} - frameWidth, 0);
  const std::int64_t roomHeight = std::max<std::int64_t>(std::int64_t{workHeight} - frameHeight, 0);
  if (width <= roomWidth && height <= roomHeight) return {width, height, 100};
  const std::int64_t percent = std::min(roomWidth * 100 / width, roomHeight * 100 / height);
  if (percent >= kMinZoomPercent) {
    return {static_cast<int>(width * percent / 100), static_cast<int>(height * percent / 100),
            static_cast<int>(percent)};
  }
  // Beyond ten screens the window still fits, in the settings' shape, and
  // the page shows in part at the least zoom.
  if (roomWidth * height <= roomHeight * width) {
    return {static_cast<int>(roomWidth), static_cast<int>(height * roomWidth / width), kMinZoomPercent};
  }
  return {static_cast<int>(width * roomHeight / height), static_cast<int>(roomHeight), kMinZoomPercent};
}

}  // namespace app
