// The entry CRC gives zlib's crc32 values, whole and continued piece by
// piece, on the lengths where a fast implementation changes its way
// (nothing, single bytes, the edges of 16, 64 and 256 byte blocks, large
// buffers), so that a build with either implementation accepts and refuses
// the same entries.

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "package/entry_crc.h"

namespace {

std::vector<unsigned char> Bytes(std::size_t size) {
  std::mt19937 random(static_cast<unsigned>(size));
  std::vector<unsigned char> bytes(size);
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
  return bytes;
}

std::uint32_t ZlibCrc(std::uint32_t crc, const std::vector<unsigned char>& bytes, std::size_t from, std::size_t size) {
  return static_cast<std::uint32_t>(crc32_z(crc, bytes.data() + from, size));
}

TEST(EntryCrc, IsZlibsCrcWholeAndInPieces) {
  for (std::size_t size : {0, 1, 2, 15, 16, 17, 63, 64, 65, 255, 256, 257, 4095, 65535, 1 << 20}) {
    const std::vector<unsigned char> bytes = Bytes(size);
    const std::uint32_t expected = ZlibCrc(0, bytes, 0, size);
    EXPECT_EQ(qk_zp::UpdateEntryCrc32(0, bytes.data(), size), expected) << size << " bytes whole";
    for (std::size_t piece : {1, 7, 64, 16384}) {
      std::uint32_t crc = 0;
      for (std::size_t at = 0; at < size; at += piece) {
        crc = qk_zp::UpdateEntryCrc32(crc, bytes.data() + at, std::min(piece, size - at));
      }
      EXPECT_EQ(crc, expected) << size << " bytes in pieces of " << piece;
    }
  }
}

TEST(EntryCrc, ContinuesFromAnyValue) {
  const std::vector<unsigned char> bytes = Bytes(1000);
  for (std::uint32_t from : {0x00000000u, 0xFFFFFFFFu, 0xDEADBEEFu, 0x12345678u}) {
    EXPECT_EQ(qk_zp::UpdateEntryCrc32(from, bytes.data(), bytes.size()), ZlibCrc(from, bytes, 0, bytes.size()));
    EXPECT_EQ(qk_zp::UpdateEntryCrc32(from, bytes.data(), 0), from);
  }
}

}  // namespace
