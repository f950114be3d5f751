#pragma once
// The byte and bit encodings that SWF records are made of: little-endian
// integers, NUL-terminated strings, and bit fields packed most significant
// bit first (rectangles, matrices, shape records). Coordinates are in twips,
// twentieths of a pixel.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace swf {

inline constexpr int kTwipsPerPixel = 20;

// Pixels to twips, rounded to the nearest; throws std::invalid_argument
// past what a 32-bit field holds.
int ToTwips(double pixels);

void PutU8(std::string& out, unsigned value);
void PutU16(std::string& out, unsigned value);
void PutU32(std::string& out, std::uint32_t value);
// The text and its NUL; throws std::invalid_argument for text with a NUL.
void PutString(std::string& out, const std::string& text);

// The fewest bits that hold every value as a signed field (at least 1).
int SignedBits(std::initializer_list<int> values);

// Bit fields, most significant bit first; the last byte is padded with 0.
class BitWriter {
 public:
  void Unsigned(std::uint32_t value, int count);
  void Signed(int value, int count);
  std::string Bytes() const;

 private:
  std::vector<bool> m_bits;
};

// RECT: the fewest bits for its four values, then xmin, xmax, ymin, ymax.
std::string Rect(int xMin, int xMax, int yMin, int yMax);
// MATRIX that only moves, by (x, y) twips; no bits for a move by nothing.
std::string Translation(int x, int y);

}  // namespace swf
