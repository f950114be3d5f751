/*
 * Takes a picture of a window through ImageMagick's command-line tools and answers questions about
 * its pixels. Take is the one place here that fills a Screenshot: it finds the window's geometry,
 * crops that area from the screen into the PNG, then reads the file back as raw bytes. Pixel,
 * Count and Colours all work on those bytes, three to a pixel, row after row.
 */
#include "tests/desktop/screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <unordered_set>

#include "tests/desktop/x_session.h"

namespace corvane_test {

std::string ToText(const Rgb& colour) {
  // Seven characters and the closing null: exactly 8 bytes.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return text;
}

Rgb Screenshot::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return {};
  // In a picture 640 wide, (5, 5) starts at byte (5 * 640 + 5) * 3 = 9615.
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) + static_cast<std::size_t>(x)) * 3;
  return Rgb{static_cast<std::uint8_t>(m_pixels[at]), static_cast<std::uint8_t>(m_pixels[at + 1]),
             static_cast<std::uint8_t>(m_pixels[at + 2])};
}

std::size_t Screenshot::Count(const Rgb& colour, int tolerance) const {
  auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  std::size_t count = 0;
  // Adding to the index, not subtracting from the size, keeps an empty picture from wrapping below
  // zero.
  for (std::size_t at = 0; at + 2 < m_pixels.size(); at += 3) {
    // char may be signed: without the cast 0xf0 could read as -16 and miss its colour.
    if (near(static_cast<std::uint8_t>(m_pixels[at]), colour.red) &&
        near(static_cast<std::uint8_t>(m_pixels[at + 1]), colour.green) &&
        near(static_cast<std::uint8_t>(m_pixels[at + 2]), colour.blue)) {
      ++count;
    }
  }
  return count;
}

std::size_t Screenshot::Colours() const {
  std::unordered_set<std::uint32_t> colours;
  for (std::size_t at = 0; at + 2 < m_pixels.size(); at += 3) {
    // One number per colour, red highest: 40 60 80 becomes 0x406080.
    colours.insert(static_cast<std::uint32_t>(static_cast<std::uint8_t>(m_pixels[at])) << 16 |
                   static_cast<std::uint32_t>(static_cast<std::uint8_t>(m_pixels[at + 1])) << 8 |
                   static_cast<std::uint8_t>(m_pixels[at + 2]));
  }
  return colours.size();
}

std::optional<Screenshot> Screenshot::Take(const std::string& window, const std::filesystem::path& file) {
  const std::optional<WindowGeometry> geometry = GeometryOf(window);
  if (!geometry || geometry->width <= 0 || geometry->height <= 0) return std::nullopt;
  // The screen's pixels, not the window's own buffer: what the user sees.
  std::ostringstream crop;
  crop << geometry->width << "x" << geometry->height << "+" << geometry->x << "+" << geometry->y;
  RunCommand("import -window root -crop " + crop.str() + " +repage '" + file.string() + "'", 20);
  // P6: "P6 <width> <height> 255" and one whitespace byte, then the pixels.
  const std::string ppm = RunCommand("convert '" + file.string() + "' -depth 8 ppm:-", 20);
  std::istringstream header(ppm);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  header >> magic >> width >> height >> maximum;
  // Empty output leaves magic empty and ends here, as does a picture whose size differs from the
  // window's.
  if (magic != "P6" || width != geometry->width || height != geometry->height || maximum != 255) return std::nullopt;
  // Reading stops right after "255"; the one added skips the single whitespace byte. More must not
  // be skipped, since a pixel byte may look like whitespace.
  const auto start = static_cast<std::size_t>(header.tellg()) + 1;
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
  if (ppm.size() < start + size) return std::nullopt;
  Screenshot shot;
  shot.m_nWidth = width;
  shot.m_nHeight = height;
  shot.m_pixels = ppm.substr(start, size);
  return shot;
}

std::filesystem::path ScreenshotPath(const std::string& name) {
  const std::filesystem::path folder = SCREENSHOT_DIR;
  std::filesystem::create_directories(folder);
  return folder / (name + ".png");
}

}  // namespace corvane_test
