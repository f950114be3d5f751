#pragma once
// What a window shows, as the user sees it: a picture of the screen's area
// under the window, kept as a PNG file for a person to look at and read
// pixel by pixel by the test.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace corvane_test {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb& other) const { return red == other.red && green == other.green && blue == other.blue; }
};

// "#rrggbb", for messages.
std::string ToText(const Rgb& colour);

class Screenshot {
 public:
  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  // The pixel at (x, y) of the window's inside; black outside it.
  Rgb Pixel(int x, int y) const;
  // How many pixels are within `tolerance` of `colour` in each channel.
  std::size_t Count(const Rgb& colour, int tolerance = 0) const;
  // How many different colours it has: 1 for a blank window.
  std::size_t Colours() const;
  bool SamePixels(const Screenshot& other) const { return m_pixels == other.m_pixels; }

  // The window's inside as the screen shows it now, written to
  // `file` (a PNG); nothing when it cannot be taken.
  static std::optional<Screenshot> Take(const std::string& window, const std::filesystem::path& file);

 private:
  int m_nWidth = 0;
  int m_nHeight = 0;
  std::string m_pixels;  // rows of red, green, blue bytes
};

// Where screenshots go: one folder per build, kept after the run.
std::filesystem::path ScreenshotPath(const std::string& name);

}  // namespace corvane_test
