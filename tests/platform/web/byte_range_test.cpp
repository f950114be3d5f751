// The part of a file that a "Range" header asks for, and the header that
// answers it. The header comes from a page: every malformed or hostile form
// is served whole, or refused, and nothing overflows.

#include "platform/web/byte_range.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kind = web::ByteRange::Kind;

struct RangeCase {
  const char* header;
  std::uint64_t size;
  Kind kind;
  std::uint64_t first;  // for a part
  std::uint64_t last;
};

constexpr std::uint64_t kMax = ~std::uint64_t{0};

const RangeCase kCases[] = {
    // One range, as media players ask.
    {"bytes=0-3", 10, Kind::kPart, 0, 3},
    {"bytes=2-2", 10, Kind::kPart, 2, 2},
    {"bytes=0-", 10, Kind::kPart, 0, 9},
    {"bytes=4-", 10, Kind::kPart, 4, 9},
    {"bytes=9-", 10, Kind::kPart, 9, 9},
    {"bytes=-3", 10, Kind::kPart, 7, 9},
    {"bytes=-10", 10, Kind::kPart, 0, 9},
    {"bytes=007-008", 10, Kind::kPart, 7, 8},
    {"Bytes=1-2", 10, Kind::kPart, 1, 2},
    {"BYTES=1-2", 10, Kind::kPart, 1, 2},
    // A last beyond the end means up to the end; a suffix larger than the
    // file means all of it.
    {"bytes=5-100", 10, Kind::kPart, 5, 9},
    {"bytes=-11", 10, Kind::kPart, 0, 9},
    {"bytes=0-18446744073709551615", 10, Kind::kPart, 0, 9},
    {"bytes=0-99999999999999999999999999", 10, Kind::kPart, 0, 9},
    // Numbers just past 64 bits, which would wrap round to 0 and 1.
    {"bytes=0-18446744073709551616", 10, Kind::kPart, 0, 9},
    {"bytes=-18446744073709551617", 10, Kind::kPart, 0, 9},
    {"bytes=-99999999999999999999999999", 10, Kind::kPart, 0, 9},
    {"bytes=18446744073709551614-", kMax, Kind::kPart, kMax - 1, kMax - 1},
    // Blanks around the header and the range.
    {"  bytes=1-2\t", 10, Kind::kPart, 1, 2},
    {"bytes= 1-2 ", 10, Kind::kPart, 1, 2},
    // Nothing of the file: a first at or beyond its end, however large; a
    // suffix of nothing; any range of an empty file.
    {"bytes=10-", 10, Kind::kUnsatisfiable, 0, 0},
    {"bytes=10-20", 10, Kind::kUnsatisfiable, 0, 0},
    {"bytes=18446744073709551615-", 10, Kind::kUnsatisfiable, 0, 0},
    {"bytes=99999999999999999999999999-", 10, Kind::kUnsatisfiable, 0, 0},
    {"bytes=18446744073709551617-", 10, Kind::kUnsatisfiable, 0, 0},
    {"bytes=18446744073709551617-18446744073709551618", 10, Kind::kUnsatisfiable, 0, 0},
    {"bytes=-0", 10, Kind::kUnsatisfiable, 0, 0},
    {"bytes=0-", 0, Kind::kUnsatisfiable, 0, 0},
    {"bytes=0-0", 0, Kind::kUnsatisfiable, 0, 0},
    {"bytes=-5", 0, Kind::kUnsatisfiable, 0, 0},
    // Served whole: no header, another unit or none, no range, a last
    // before its first, a list of ranges, signs, blanks or other text inside.
    {"", 10, Kind::kWhole, 0, 0},
    {"   ", 10, Kind::kWhole, 0, 0},
    {"0-3", 10, Kind::kWhole, 0, 0},
    {"=0-3", 10, Kind::kWhole, 0, 0},
    {"bytes", 10, Kind::kWhole, 0, 0},
    {"bytes=", 10, Kind::kWhole, 0, 0},
    {"bytes=-", 10, Kind::kWhole, 0, 0},
    {"bytes=3", 10, Kind::kWhole, 0, 0},
    {"items=0-3", 10, Kind::kWhole, 0, 0},
    {"bytesx=0-3", 10, Kind::kWhole, 0, 0},
    {"bytes =0-3", 10, Kind::kWhole, 0, 0},
    {"bytes=3-1", 10, Kind::kWhole, 0, 0},
    {"bytes=20-1", 10, Kind::kWhole, 0, 0},
    {"bytes=0-1,4-5", 10, Kind::kWhole, 0, 0},
    {"bytes=0-1, 4-5", 10, Kind::kWhole, 0, 0},
    {"bytes=-1,-2", 10, Kind::kWhole, 0, 0},
    {"bytes=0-1,", 10, Kind::kWhole, 0, 0},
    {"bytes=0-1;", 10, Kind::kWhole, 0, 0},
    {"bytes=0 - 1", 10, Kind::kWhole, 0, 0},
    {"bytes=0- 1", 10, Kind::kWhole, 0, 0},
    {"bytes=+1-2", 10, Kind::kWhole, 0, 0},
    {"bytes=1-+2", 10, Kind::kWhole, 0, 0},
    {"bytes=--1", 10, Kind::kWhole, 0, 0},
    {"bytes=1--2", 10, Kind::kWhole, 0, 0},
    {"bytes=-1-2", 10, Kind::kWhole, 0, 0},
    {"bytes=0x1-2", 10, Kind::kWhole, 0, 0},
    {"bytes=1e3-", 10, Kind::kWhole, 0, 0},
    {"bytes=\xd9\xa1-2", 10, Kind::kWhole, 0, 0},  // an Arabic-Indic digit one
    {"bytes==1-2", 10, Kind::kWhole, 0, 0},
};

TEST(ByteRangeTest, SelectsWhatTheHeaderAsks) {
  for (const RangeCase& c : kCases) {
    const web::ByteRange range = web::SelectByteRange(c.header, c.size);
    EXPECT_EQ(range.kind, c.kind) << '"' << c.header << "\" of " << c.size;
    if (c.kind == Kind::kPart && range.kind == Kind::kPart) {
      EXPECT_EQ(range.first, c.first) << c.header;
      EXPECT_EQ(range.last, c.last) << c.header;
    }
  }
}

// A NUL inside the header's text, which a C string would end at.
TEST(ByteRangeTest, AnEmbeddedNulIsNoRange) {
  EXPECT_EQ(web::SelectByteRange(std::string("bytes=1-2\0", 10), 10).kind, Kind::kWhole);
  EXPECT_EQ(web::SelectByteRange(std::string("bytes=1\0-2", 10), 10).kind, Kind::kWhole);
}

TEST(ByteRangeTest, ContentRangeNamesThePartAndTheSize) {
  EXPECT_EQ(web::ContentRange(web::SelectByteRange("bytes=0-3", 10), 10), "bytes 0-3/10");
  EXPECT_EQ(web::ContentRange(web::SelectByteRange("bytes=-4", 10), 10), "bytes 6-9/10");
  EXPECT_EQ(web::ContentRange(web::SelectByteRange("bytes=0-", 1), 1), "bytes 0-0/1");
  EXPECT_EQ(web::ContentRange(web::SelectByteRange("bytes=10-", 10), 10), "bytes */10");
  EXPECT_EQ(web::ContentRange(web::SelectByteRange("bytes=0-", 0), 0), "bytes */0");
  EXPECT_EQ(web::ContentRange(web::SelectByteRange("bytes=0-", kMax), kMax),
            "bytes 0-18446744073709551614/18446744073709551615");
  EXPECT_EQ(web::SelectByteRange("bytes=3-9", 10).Length(), 7u);
}

}  // namespace
