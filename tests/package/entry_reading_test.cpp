// The members ExtractEntry is built from, called directly: the states of
// an open entry and the results of CloseEntry.

#include <gtest/gtest.h>

#include "tests/package/zip_test_support.h"

namespace corvane_test {
namespace {

namespace fs = std::filesystem;

// Larger than a 16384-byte input chunk, so the stored entry cannot be read with one chunk.
const std::string kData(40000, 'd');

// Each test starts with a fresh archive of three entries: 0 deflated, 1 stored, 2 stored with a
// data descriptor. The tests refer to them by these numbers.
class EntryReading : public testing::Test {
 protected:
  void SetUp() override {
    ZipWriter zip;
    zip.Add("deflated.txt", kData);
    zip.Add("stored.txt", kData, kStored);
    zip.Add("streamed.txt", kData, kStored).flags = kFlagDataDescriptor;
    ASSERT_EQ(m_archive.Open(zip), kNoException);
  }

  qk_zp::ZipArchive& Zip() { return m_archive.zip; }

  // Must be declared before m_archive, whose initialiser uses it. Members are destroyed in
  // reverse, so the archive goes before its directory.
  TempDir m_dir;
  ArchiveOnDisk m_archive{m_dir};
};

TEST_F(EntryReading, CallsOutOfTurnRaise) {
  char buffer[16];
  EXPECT_EQ(RaisedCode([&] { Zip().ReadEntry(buffer, sizeof buffer); }), qk_zp::kCodeNoEntryToRead);
  EXPECT_EQ(RaisedCode([&] { Zip().CloseEntry(); }), qk_zp::kCodeNoEntryToClose);
  // Three entries make 3 the first index out of range. That gives false, whereas the calls out of
  // turn raise.
  EXPECT_FALSE(Zip().OpenEntry(3));
  ASSERT_TRUE(Zip().OpenEntry(0));
  EXPECT_EQ(RaisedCode([&] { Zip().OpenEntry(1); }), qk_zp::kCodeEntryOpen);
  EXPECT_FALSE(Zip().OpenEntry(3));  // the range is checked first
  // A missing buffer or a length of 0 reads nothing and leaves the entry open.
  EXPECT_EQ(Zip().ReadEntry(nullptr, 10), 0u);
  EXPECT_EQ(Zip().ReadEntry(buffer, 0), 0u);
  // The true argument marks a close after an exception. It gives 1 although nothing was read,
  // where a normal close gives -1.
  EXPECT_EQ(Zip().CloseEntry(nullptr, true), 1);
  EXPECT_EQ(RaisedCode([&] { Zip().CloseEntry(); }), qk_zp::kCodeNoEntryToClose);
}

TEST_F(EntryReading, ReadsNeverPassTheStatedSize) {
  for (WORD index : {0, 1}) {
    ASSERT_TRUE(Zip().OpenEntry(index));
    std::string out(50000, '\0');
    EXPECT_EQ(Zip().ReadEntry(out.data(), 30000), 30000u);
    // 30000 of the 40000 bytes are gone, so a request for 20000 gets the remaining 10000, and the
    // next one gets 0.
    EXPECT_EQ(Zip().ReadEntry(out.data() + 30000, 20000), 10000u);
    EXPECT_EQ(Zip().ReadEntry(out.data() + 40000, 10000), 0u);
    EXPECT_EQ(out.substr(0, 40000), kData);
    EXPECT_EQ(Zip().CloseEntry(), 1);
  }
}

TEST_F(EntryReading, CloseBeforeTheEndGivesMinusOneWithoutCrcCheck) {
  ASSERT_TRUE(Zip().OpenEntry(0));
  char buffer[100];
  EXPECT_EQ(Zip().ReadEntry(buffer, sizeof buffer), 100u);
  EXPECT_EQ(Zip().CloseEntry(), -1);
}

TEST_F(EntryReading, AttributesThatCannotBeSetGiveMinusTwo) {
  ASSERT_TRUE(Zip().OpenEntry(1));
  std::string out(kData.size(), '\0');
  ASSERT_EQ(Zip().ReadEntry(out.data(), static_cast<DWORD>(out.size())), kData.size());
  const std::wstring missing = Wide(m_archive.Out() / "missing.txt");
  // The data was read completely and its CRC is right, so the missing file is the only reason for
  // the result.
  EXPECT_EQ(Zip().CloseEntry(missing.c_str(), false), -2);
}

TEST_F(EntryReading, CloseByPathSetsTheTimes) {
  ASSERT_TRUE(Zip().OpenEntry(1));
  std::string out(kData.size(), '\0');
  ASSERT_EQ(Zip().ReadEntry(out.data(), static_cast<DWORD>(out.size())), kData.size());
  const fs::path file = m_archive.Out() / "by-path.txt";
  // The caller writes the file itself; CloseEntry then gives it the entry's date, which is 1
  // January 1980 because none was set.
  WriteFileBytes(file, out);
  EXPECT_EQ(Zip().CloseEntry(Wide(file).c_str(), false), 1);
  EXPECT_EQ(LastWriteSeconds(file), 315532800);
}

TEST_F(EntryReading, DescriptorIsCheckedEvenAfterAnException) {
  ASSERT_TRUE(Zip().OpenEntry(2));
  // Nothing read: the descriptor is looked for at the start of the data.
  EXPECT_EQ(RaisedCode([&] { Zip().CloseEntry(nullptr, true); }), qk_zp::kCodeDamaged);
  // Closing with true does not raise, even with the entry that has just failed, and leaves an
  // archive without entries.
  Zip().Close(true);
  EXPECT_EQ(Zip().GetEntryCount(), 0);
}

TEST_F(EntryReading, CloseFinishesAnOpenEntry) {
  ASSERT_TRUE(Zip().OpenEntry(0));
  EXPECT_EQ(RaisedCode([&] { Zip().Close(false); }), kNoException);
  EXPECT_EQ(Zip().GetEntryCount(), 0);
}

TEST_F(EntryReading, CloseRaisesForAWrongCrcReadToTheEnd) {
  ZipWriter zip;
  zip.Add("bad.txt", "data", kStored).central.crc32 = 1;
  // The archive opened by SetUp has to be closed before the same reader takes another one.
  Zip().Close(false);
  ZipImage image = zip.Build();
  // The local header gets the same wrong CRC as the central record. Otherwise opening the entry
  // would already fail on the difference.
  image.Put32(image.entries[0].local.crc32, 1);
  ASSERT_EQ(m_archive.Open(image), kNoException);
  ASSERT_TRUE(Zip().OpenEntry(0));
  char buffer[8];
  // All 4 bytes are read, which makes closing compare the CRC.
  EXPECT_EQ(Zip().ReadEntry(buffer, sizeof buffer), 4u);
  EXPECT_EQ(RaisedCode([&] { Zip().Close(false); }), qk_zp::kCodeBadCrc);
  EXPECT_EQ(RaisedCode([&] { Zip().Close(false); }), qk_zp::kCodeBadCrc);  // still open, still wrong
  Zip().Close(true);
  EXPECT_EQ(Zip().GetEntryCount(), 0);
}

}  // namespace
}  // namespace corvane_test
