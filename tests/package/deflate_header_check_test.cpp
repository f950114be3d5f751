// The look at a first block's header that decides whether ISA-L may
// inflate an entry: every header zlib writes passes it, every header whose
// codes zlib refuses fails it, and so does one cut short.

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

#include "package/deflate_header_check.h"
#include "tests/common/raw_deflate.h"

namespace {

using corvane_test::RawDeflate;
using corvane_test::ZlibMessage;

bool Plain(const std::string& stream) {
  return qk_zp::IsPlainFirstBlockHeader(reinterpret_cast<const BYTE*>(stream.data()), stream.size());
}

// The seed fixes the text, so a failing case can be repeated. An alphabet of 1 gives only 'a', one
// of 26 the whole range to 'z'.
std::string Sample(std::size_t size, unsigned seed, int alphabet) {
  std::mt19937 rng(seed);
  std::string s(size, '\0');
  for (char& c : s) c = static_cast<char>('a' + rng() % alphabet);
  return s;
}

// Level 0 makes zlib write stored blocks and Z_FIXED fixed codes, so the check meets more than
// dynamic headers.
TEST(DeflateHeaderCheck, EveryHeaderZlibWritesIsPlain) {
  const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED};
  for (int alphabet : {1, 2, 5, 26}) {
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{40}, std::size_t{5000}, std::size_t{100000}}) {
      const std::string data = Sample(size, static_cast<unsigned>(size) + alphabet, alphabet);
      for (int level : {0, 1, 6, 9}) {
        for (int strategy : strategies)
          EXPECT_TRUE(Plain(RawDeflate(data, level, strategy)))
              << alphabet << " " << size << " " << level << " " << strategy;
      }
    }
  }
}

TEST(DeflateHeaderCheck, HeadersWithCodesZlibRefusesAreNot) {
  const std::string stream = RawDeflate(Sample(5000, 3, 26), 9, Z_DEFAULT_STRATEGY);
  int refused = 0;
  // Starts at bit 3 because the first three bits hold the final flag and the block type, which
  // must stay dynamic. Bits count from each byte's low end, as deflate packs them: bit 11 is mask
  // 8 in byte 1.
  for (std::size_t bit = 3; bit < 60 * 8; ++bit) {
    std::string damaged = stream;
    damaged[bit / 8] = static_cast<char>(damaged[bit / 8] ^ (1 << (bit % 8)));
    const std::string message = ZlibMessage(damaged);
    // These messages concern the header's code tables. A flip that zlib accepts, or that it
    // refuses for another reason, is passed over.
    if (message == "invalid code lengths set" || message == "invalid literal/lengths set" ||
        message == "invalid distances set" || message == "invalid code -- missing end-of-block" ||
        message == "too many length or distance symbols" || message == "invalid bit length repeat") {
      ++refused;
      EXPECT_FALSE(Plain(damaged)) << "bit " << bit << ": " << message;
    }
  }
  // Without this the test would pass even if no flip had led to one of those messages.
  EXPECT_GT(refused, 50);
}

TEST(DeflateHeaderCheck, AHeaderCutShortIsNot) {
  const std::string stream = RawDeflate(Sample(5000, 4, 26), 9, Z_DEFAULT_STRATEGY);
  // Bit 0 is the final flag, and the shift brings the two type bits down. The cuts below rely on a
  // dynamic header, whose code lengths take up many bytes.
  ASSERT_EQ((stream[0] >> 1) & 3, 2);  // dynamic
  EXPECT_TRUE(Plain(stream.substr(0, 120)));
  for (std::size_t cut = 0; cut < 20; ++cut) EXPECT_FALSE(Plain(stream.substr(0, cut))) << cut;
  // Block type 3 does not exist.
  EXPECT_FALSE(Plain(std::string("\x07", 1)));
}

}  // namespace
