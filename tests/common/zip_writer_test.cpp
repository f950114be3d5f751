/*
 * Builds small archives in memory and reads their fields back at the offsets Build reports, which
 * checks the bytes and the reported layout together. Compressed data is verified by inflating it
 * with zlib.
 */
#include "tests/common/zip_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace corvane_test {
namespace {

// The size must be the exact uncompressed length: the result is not trimmed, so shorter content
// would keep zero bytes at its end, and longer content does not finish and yields the marker text,
// which then fails the caller's comparison.
std::string RawInflate(const std::string& in, std::size_t size) {
  z_stream stream{};
  inflateInit2(&stream, -15);
  std::string out(size, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  stream.avail_in = static_cast<uInt>(in.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  int result = inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  return result == Z_STREAM_END ? out : std::string("<bad stream>");
}

TEST(ZipWriter, ReportsWhereEveryRecordStands) {
  ZipWriter zip;
  // A non-empty prefix makes positions in the image differ from offsets in the archive, so mixing
  // up the two would fail the checks below.
  zip.SetPrefix(std::string(7, 'P'));
  zip.SetComment("note");
  zip.Add("a.txt", "hello hello hello");
  ZipEntrySpec& streamed = zip.Add("b/c.bin", "xyz", kStored);
  streamed.flags = kFlagDataDescriptor;
  streamed.descriptor = Descriptor::kWithoutSignature;
  ZipImage image = zip.Build();

  ASSERT_EQ(image.entries.size(), 2u);
  const EntryLayout& a = image.entries[0];
  EXPECT_EQ(a.local.start, 7u);
  EXPECT_EQ(image.Get32(a.local.start), 0x04034b50u);
  EXPECT_EQ(image.bytes.substr(a.local.name, 5), "a.txt");
  EXPECT_EQ(RawInflate(image.bytes.substr(a.local.data, a.local.dataEnd - a.local.data), 17), "hello hello hello");
  EXPECT_EQ(image.Get32(a.central.crc32), Crc32("hello hello hello"));
  EXPECT_EQ(image.Get32(a.central.localHeaderOffset), 0u);  // counted from the archive's start

  const EntryLayout& b = image.entries[1];
  EXPECT_EQ(image.Get32(b.local.crc32), 0u);  // streamed: the values follow the data
  ASSERT_TRUE(b.descriptor.has_value());
  EXPECT_EQ(b.descriptor->end - b.descriptor->start, 12u);
  EXPECT_EQ(image.Get32(b.descriptor->crc32), Crc32("xyz"));
  // Holds because no gap was set and this is the last entry.
  EXPECT_EQ(b.descriptor->end, image.centralDirectoryStart);

  EXPECT_EQ(image.Get32(image.end.start), 0x06054b50u);
  EXPECT_EQ(image.Get16(image.end.totalEntries), 2u);
  EXPECT_EQ(image.Get32(image.end.centralDirectoryOffset), image.centralDirectoryStart - 7);
  // Reading to the end of the image gives just the comment, as there is no trailer.
  EXPECT_EQ(image.bytes.substr(image.end.comment), "note");
  EXPECT_EQ(image.end.end, image.bytes.size());
}

TEST(ZipWriter, OverridesReplaceComputedValues) {
  ZipWriter zip;
  ZipEntrySpec& e = zip.Add("x", "data", kStored);
  e.central.crc32 = 0x12345678;
  // Set on the local header alone; the central one must keep the entry's method, 0.
  e.local.method = 12;
  zip.End().thisDisk = 3;
  ZipImage image = zip.Build();
  EXPECT_EQ(image.Get32(image.entries[0].central.crc32), 0x12345678u);
  EXPECT_EQ(image.Get32(image.entries[0].local.crc32), Crc32("data"));
  EXPECT_EQ(image.Get16(image.entries[0].local.method), 12u);
  EXPECT_EQ(image.Get16(image.entries[0].central.method), 0u);
  EXPECT_EQ(image.Get16(image.end.thisDisk), 3u);
}

}  // namespace
}  // namespace corvane_test
