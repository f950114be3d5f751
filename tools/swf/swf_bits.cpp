/*
 * Turns numbers and text into the bytes of SWF fields. Whole bytes are appended to the caller's
 * string through PutU8, the wider integers low byte first, while BitWriter gathers single bits and
 * packs them only in Bytes(). Rect and Translation each fill a writer of their own, so their
 * results end on a byte boundary.
 */
#include "tools/swf/swf_bits.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace swf {

int ToTwips(double pixels) {
  const double twips = std::round(pixels * kTwipsPerPixel);
  // Half the 32-bit range: a coordinate then needs at most 31 bits, the most that a 5-bit count
  // can state, and the difference of two still fits an int.
  constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min() / 2;
  constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max() / 2;
  // Written as a negation so that NaN, which fails both comparisons, is refused too.
  if (!(twips >= kLowest && twips <= kHighest))
    throw std::invalid_argument("a coordinate is too large for a SWF field");
  return static_cast<int>(twips);
}

void PutU8(std::string& out, unsigned value) { out += static_cast<char>(value & 0xFF); }

void PutU16(std::string& out, unsigned value) {
  PutU8(out, value);
  PutU8(out, value >> 8);
}

void PutU32(std::string& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

void PutString(std::string& out, const std::string& text) {
  if (text.find('\0') != std::string::npos) throw std::invalid_argument("a SWF string cannot hold a NUL");
  out += text;
  out += '\0';
}

int SignedBits(std::initializer_list<int> values) {
  int bits = 1;
  for (const int value : values) {
    const std::int64_t v = value;
    while (v < -(std::int64_t{1} << (bits - 1)) || v >= (std::int64_t{1} << (bits - 1))) ++bits;
  }
  return bits;
}

void BitWriter::Unsigned(std::uint32_t value, int count) {
  for (int i = count - 1; i >= 0; --i) m_bits.push_back(((value >> i) & 1) != 0);
}

void BitWriter::Signed(int value, int count) {
  // Keeps the low bits of the two's complement: -3 in 4 bits is 1101. A 32-bit shift would be
  // undefined, hence the separate mask.
  Unsigned(static_cast<std::uint32_t>(value) & (count == 32 ? 0xFFFFFFFFu : (1u << count) - 1), count);
}

std::string BitWriter::Bytes() const {
  std::string out;
  for (std::size_t i = 0; i < m_bits.size(); i += 8) {
    unsigned byte = 0;
    for (std::size_t j = i; j < i + 8; ++j) byte = byte << 1 | (j < m_bits.size() && m_bits[j] ? 1 : 0);
    PutU8(out, byte);
  }
  return out;
}

std::string Rect(int xMin, int xMax, int yMin, int yMax) {
  BitWriter bits;
  const int count = SignedBits({xMin, xMax, yMin, yMax});
  bits.Unsigned(static_cast<std::uint32_t>(count), 5);
  for (const int value : {xMin, xMax, yMin, yMax}) bits.Signed(value, count);
  return bits.Bytes();
}

std::string Translation(int x, int y) {
  BitWriter bits;
  bits.Unsigned(0, 1);  // HasScale
  bits.Unsigned(0, 1);  // HasRotate
  const int count = x == 0 && y == 0 ? 0 : SignedBits({x, y});
  bits.Unsigned(static_cast<std::uint32_t>(count), 5);
  bits.Signed(x, count);
  bits.Signed(y, count);
  return bits.Bytes();
}

}  // namespace swf
