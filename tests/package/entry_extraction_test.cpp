// Extracting entries: every outcome of a file entry made from one good
// entry with one field or byte changed, for stored and deflated data; then
// directories, attributes, times and the states the reader is left in.

#include <gtest/gtest.h>

#include <ctime>
#include <functional>

#include "tests/package/zip_test_support.h"

namespace corvane_test {
namespace {

namespace fs = std::filesystem;

// The text comes to 1910 bytes: 40 times the 44-byte phrase, 70 digits and 80 bytes of dots and
// spaces. Its running number makes each sentence different, so bytes lost, repeated or moved show
// up when the file is compared. It must stand above kAll and the case table, which are initialised
// from it in the order of this file.
const std::string kText = [] {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "The quick brown fox jumps over the lazy dog " + std::to_string(i) + ". ";
  return text;
}();

// The seconds are even on purpose: a DOS time counts in steps of two seconds, so an odd value
// could not come back exactly.
const std::uint16_t kDate = DosDate(2001, 2, 3);
const std::uint16_t kTime = DosTime(4, 5, 6);
constexpr std::time_t kDateSeconds = 981173106;  // 2001-02-03 04:05:06 UTC

// Brings the file's time to whole seconds, so that it can be compared with kDateSeconds and the
// literals below.
std::time_t ModificationTime(const fs::path& file) { return static_cast<std::time_t>(LastWriteSeconds(file)); }

// One entry "dir/file.txt" holding kText, with the case's change.
struct ExtractCase {
  // Becomes the first part of the test's name, so it must be unique and made of letters and
  // digits.
  const char* szName;
  // Runs before the archive is built. A change made here goes through the writer, which lays out
  // the headers from it.
  std::function<void(ZipEntrySpec&)> spec;
  // Runs on the finished image, for changes that need the place of a field or the value the writer
  // put there, such as a compressed size.
  std::function<void(ZipImage&)> patch;
  // When this is an exception code, bResult is not looked at.
  int nCode;  // kNoException: ExtractEntry returned bResult
  bool bResult;
  std::size_t nBytes;  // bytes in the file afterwards; npos: no file
  // Compared only when a file is expected. False means the file's time must differ from the
  // entry's, as when extraction raised before the times were set.
  bool bTimesSet;
};

// Stands for "no file at all", which differs from 0, an empty file.
constexpr std::size_t kNoFile = std::string::npos;
const std::size_t kAll = kText.size();

void Nothing(ZipEntrySpec&) {}
void NoPatch(ZipImage&) {}

// Changes that give every method the same outcome.
const ExtractCase kCommonCases[] = {
    {"Good", Nothing, NoPatch, kNoException, true, kAll, true},
    {"LocalSignatureBroken", Nothing, [](ZipImage& i) { i.Put8(i.entries[0].local.start + 2, 0x05); },
     qk_zp::kCodeDamaged, false, kNoFile, false},
    {"LocalFlagsDifferInBit1", [](ZipEntrySpec& e) { e.local.flags = 0x0002; }, NoPatch, qk_zp::kCodeDamaged, false,
     kNoFile, false},
    {"LocalFlagsDifferInBit11", [](ZipEntrySpec& e) { e.local.flags = kFlagUtf8; }, NoPatch, qk_zp::kCodeDamaged, false,
     kNoFile, false},
    {"LocalMethodDiffers", [](ZipEntrySpec& e) { e.local.method = e.method == kStored ? kDeflated : kStored; }, NoPatch,
     qk_zp::kCodeDamaged, false, kNoFile, false},
    {"MethodTwelve",
     [](ZipEntrySpec& e) {
       // The data is given raw because the outcome must come from the method number. Both headers
       // carry 12, so this is not the case of two methods that disagree.
       e.method = 12;
       e.rawData = "raw bzip2 bytes";
     },
     NoPatch, qk_zp::kCodeDamaged, false, kNoFile, false},
    {"LocalNameLengthDiffers", [](ZipEntrySpec& e) { e.local.nameLength = 11; }, NoPatch, qk_zp::kCodeDamaged, false,
     kNoFile, false},
    {"LocalCrcDiffers", [](ZipEntrySpec& e) { e.local.crc32 = Crc32(kText) ^ 1; }, NoPatch, qk_zp::kCodeDamaged, false,
     kNoFile, false},
    {"LocalCompressedSizeDiffers", Nothing,
     [](ZipImage& i) { i.Put32(i.entries[0].local.compressedSize, i.Get32(i.entries[0].local.compressedSize) - 1); },
     qk_zp::kCodeDamaged, false, kNoFile, false},
    {"LocalUncompressedSizeDiffers", [](ZipEntrySpec& e) { e.local.uncompressedSize = 5; }, NoPatch,
     qk_zp::kCodeDamaged, false, kNoFile, false},
    {"LocalExtraFieldCutShort", Nothing, [](ZipImage& i) { i.Put16(i.entries[0].local.extraLength, 60000); },
     qk_zp::kCodeDamaged, false, kNoFile, false},
    {"Encrypted", [](ZipEntrySpec& e) { e.flags = kFlagEncrypted; }, NoPatch, qk_zp::kCodeNoPassword, false, kNoFile,
     false},
    {"OnAnotherVolume", [](ZipEntrySpec& e) { e.central.diskNumberStart = 1; }, NoPatch, qk_zp::kCodeDamaged, false,
     kNoFile, false},
    {"DataRunsIntoTheCentralDirectory", Nothing,
     [](ZipImage& i) {
       // Both headers get the same new size, one byte more than the data has. With one changed
       // alone, the comparison of the headers would refuse the entry first, as in
       // LocalCompressedSizeDiffers.
       const std::uint32_t size = i.Get32(i.entries[0].central.compressedSize) + 1;
       i.Put32(i.entries[0].central.compressedSize, size);
       i.Put32(i.entries[0].local.compressedSize, size);
     },
     qk_zp::kCodeDamaged, false, kNoFile, false},
    {"CrcDiffersInBothHeaders",
     [](ZipEntrySpec& e) {
       // The headers agree with each other, so the entry opens and all 1910 bytes are written. The
       // wrong value is noticed when the entry is closed, which is why the file stays but its
       // times are not set.
       e.local.crc32 = Crc32(kText) ^ 1;
       e.central.crc32 = Crc32(kText) ^ 1;
     },
     NoPatch, qk_zp::kCodeBadCrc, false, kAll, false},
    {"StatedSizeLargerThanTheData",
     [](ZipEntrySpec& e) {
       // The headers state 1920 bytes and the data ends after 1910. Reading stops short of the
       // stated size, so the CRC is not compared: no exception, a false result, and a complete
       // file with its times set.
       e.local.uncompressedSize = static_cast<std::uint32_t>(kAll + 10);
       e.central.uncompressedSize = static_cast<std::uint32_t>(kAll + 10);
     },
     NoPatch, kNoException, false, kAll, true},
    // Data beyond the stated size is never written; the CRC-32 of what
    // was written then differs.
    {"StatedSizeSmallerThanTheData",
     [](ZipEntrySpec& e) {
       // With 1900 stated, the file holds the first 1900 bytes. The stated size has been reached,
       // so the CRC is compared, and it belongs to all 1910.
       e.local.uncompressedSize = static_cast<std::uint32_t>(kAll - 10);
       e.central.uncompressedSize = static_cast<std::uint32_t>(kAll - 10);
     },
     NoPatch, qk_zp::kCodeBadCrc, false, kAll - 10, false},
    {"DescriptorWithSignature", [](ZipEntrySpec& e) { e.flags = kFlagDataDescriptor; }, NoPatch, kNoException, true,
     kAll, true},
    {"DescriptorWithoutSignature",
     [](ZipEntrySpec& e) {
       // The descriptor's leading signature is optional in the ZIP format, so both forms must give
       // the same result.
       e.flags = kFlagDataDescriptor;
       e.descriptor = Descriptor::kWithoutSignature;
     },
     NoPatch, kNoException, true, kAll, true},
    {"DescriptorDiffers",
     [](ZipEntrySpec& e) {
       // The descriptor follows the data and is looked at last. By then the file is complete and
       // has its times, and both stay although the call raises.
       e.flags = kFlagDataDescriptor;
       e.descriptorValues.uncompressedSize = 1;
     },
     NoPatch, qk_zp::kCodeDamaged, false, kAll, true},
    {"DescriptorMissing",
     [](ZipEntrySpec& e) {
       // The flag promises a descriptor, but the next bytes are those of the central directory.
       // The outcome is that of a descriptor with wrong values.
       e.flags = kFlagDataDescriptor;
       e.descriptor = Descriptor::kNone;
     },
     NoPatch, qk_zp::kCodeDamaged, false, kAll, true},
    // Only the header's own bit 3 excuses its values: the central record's
    // flags must agree anyway.
    {"DescriptorFlagOnlyInTheCentralRecord", [](ZipEntrySpec& e) { e.central.flags = kFlagDataDescriptor; }, NoPatch,
     qk_zp::kCodeDamaged, false, kNoFile, false},
};

// The parameter pairs a case with a compression method. The method is kept out of ExtractCase so
// that each row runs for stored and for deflated data.
class ExtractFileEntry : public testing::TestWithParam<std::tuple<ExtractCase, std::uint16_t>> {};

// Builds one archive for the case, extracts its entry and checks three things: the code raised,
// the result, and what stands on disk afterwards.
TEST_P(ExtractFileEntry, GivesTheExactOutcome) {
  const auto& [c, method] = GetParam();
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  ZipEntrySpec& entry = zip.Add("dir/file.txt", kText, method);
  // Date and time are set before the case's change, so a case could still replace them.
  entry.dosDate = kDate;
  entry.dosTime = kTime;
  // The order is fixed: spec shapes the entry, Build turns it into bytes and records where the
  // fields are, and patch changes those bytes through the recorded places.
  c.spec(entry);
  ZipImage image = zip.Build();
  c.patch(image);
  // Opening must succeed even for damaged entries. The faults of these cases are to be found when
  // the entry is extracted, not when the archive is opened.
  ASSERT_EQ(archive.Open(image), kNoException);

  // Starts as the opposite of what is expected, so a call that leaves the result untouched fails
  // the comparison below.
  bool result = !c.bResult;
  EXPECT_EQ(archive.Extract(0, &result), c.nCode);
  if (c.nCode == kNoException) {
    EXPECT_EQ(result, c.bResult);
  }
  // The entry is called "dir/file.txt", but Extract leaves out the folders and puts the last
  // component straight into the output directory.
  const fs::path file = archive.Out() / "file.txt";
  if (c.nBytes == kNoFile) {
    EXPECT_FALSE(fs::exists(file));
    // An empty output directory also rules out a "dir" folder or a partial file under another
    // name.
    EXPECT_TRUE(fs::is_empty(archive.Out()));
  } else {
    // Compares with the beginning of the text, so a file cut short must still hold the right
    // bytes: for nBytes 1900, the first 1900 of kText.
    EXPECT_EQ(ReadFileBytes(file), kText.substr(0, c.nBytes));
    // Tests both directions at once. Where no times are expected, the file carries the moment it
    // was written, which is not the 2001 date.
    EXPECT_EQ(ModificationTime(file) == kDateSeconds, c.bTimesSet);
  }
}

// Gives names such as GoodStored and GoodDeflated. Without the method at the end the two runs of a
// case would share a name, which GoogleTest refuses.
std::string PrintExtractCase(const testing::TestParamInfo<ExtractFileEntry::ParamType>& info) {
  return std::string(std::get<0>(info.param).szName) + (std::get<1>(info.param) == kStored ? "Stored" : "Deflated");
}

INSTANTIATE_TEST_SUITE_P(Entry, ExtractFileEntry,
                         testing::Combine(testing::ValuesIn(kCommonCases), testing::Values(kStored, kDeflated)),
                         PrintExtractCase);

// Deflate streams written by hand. A stored block is: one byte of header
// bits (BFINAL in bit 0, BTYPE 00 in bits 1-2), then LEN and its one's
// complement NLEN, 16 bits each, then LEN bytes.
const std::string kBlockNotFinal = std::string("\x00\x05\x00\xFA\xFF", 5) + "hello";
// The length 5 is passed because the header contains zero bytes, at which a plain C string would
// end. LEN is 0x0005 and NLEN 0xFFFA, both with the low byte first.
const std::string kBlockFinal = std::string("\x01\x05\x00\xFA\xFF", 5) + "hello";
// BFINAL 1 with BTYPE 11, a block type that does not exist.
const std::string kReservedBlockType = std::string("\x07\x00\x00", 3);

// A handwritten stream together with the content its entry claims. Where the two differ, the case
// shows what the end of the stream or of the stated size leads to.
struct DeflateCase {
  const char* szName;
  std::string stream;
  std::string content;  // what the entry says it holds
  // As in ExtractCase, bResult counts only when this is kNoException.
  int nCode;
  bool bResult;
};

class ExtractDeflateStream : public testing::TestWithParam<DeflateCase> {};

TEST_P(ExtractDeflateStream, GivesTheExactOutcome) {
  const DeflateCase& c = GetParam();
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  // Size and CRC in the headers are taken from content, while the bytes stored are those of the
  // stream. So "hello!" states 6 bytes although the blocks above yield 5.
  zip.Add("s.txt", c.content).rawData = c.stream;
  ASSERT_EQ(archive.Open(zip), kNoException);
  bool result = !c.bResult;
  EXPECT_EQ(archive.Extract(0, &result), c.nCode);
  if (c.nCode == kNoException) {
    EXPECT_EQ(result, c.bResult);
  }
}

// The two "hello!" cases differ in the final bit alone. After a final block, inflate reports the
// end and the entry is merely short: false. Without one it waits for input that does not come, and
// that raises.
const DeflateCase kDeflateCases[] = {
    {"FinalBlock", kBlockFinal, "hello", kNoException, true},
    // A stream without its end still yields the stated size; asked for more,
    // inflate can make no progress.
    {"NoEndButAllStatedBytes", kBlockNotFinal, "hello", kNoException, true},
    {"NoEndBeforeTheStatedSize", kBlockNotFinal, "hello!", qk_zp::kCodeBufferError, false},
    {"EndBeforeTheStatedSize", kBlockFinal, "hello!", kNoException, false},
    {"ReservedBlockType", kReservedBlockType, "x", qk_zp::kCodeDataError, false},
    {"EmptyStream", "", "x", qk_zp::kCodeBufferError, false},
};

INSTANTIATE_TEST_SUITE_P(Entry, ExtractDeflateStream, testing::ValuesIn(kDeflateCases),
                         [](const testing::TestParamInfo<DeflateCase>& info) {
                           return std::string(info.param.szName);
                         });

TEST(ExtractEntry, LargeEntriesGoThroughInParts) {
  // Sizes around the 16384-byte input chunks and the 65535-byte output
  // buffer, the last an exact multiple of it.
  TempDir dir;
  ArchiveOnDisk archive(dir);
  std::string data;
  // The unsigned product wraps at 32 bits and gives digits without a simple pattern. The deflated
  // data therefore stays large enough to need several input chunks, which a repeated letter would
  // not.
  for (std::uint32_t i = 0; data.size() < 65535 * 5; ++i) data += std::to_string(i * 2654435761u) + ",";
  // The loop ends at or just past the goal, so the text is cut to exactly 327675 bytes, five full
  // output buffers.
  data.resize(65535 * 5);
  ZipWriter zip;
  zip.Add("deflated.bin", data, kDeflated);
  zip.Add("stored.bin", data, kStored);
  // 100001 is a multiple of neither size: it is one output buffer and 34466 bytes, or six input
  // chunks and 1697 bytes. The descriptor behind the data also shows that reading stopped at the
  // right place.
  zip.Add("odd.bin", data.substr(0, 100001), kStored).flags = kFlagDataDescriptor;
  zip.Add("odd2.bin", data.substr(0, 100001), kDeflated).flags = kFlagDataDescriptor;
  ASSERT_EQ(archive.Open(zip), kNoException);
  // All four come from one open archive, so each extraction must leave the reader ready for the
  // next.
  for (WORD i = 0; i < 4; ++i) {
    bool result = false;
    EXPECT_EQ(archive.Extract(i, &result), kNoException) << i;
    EXPECT_TRUE(result) << i;
  }
  EXPECT_EQ(ReadFileBytes(archive.Out() / "deflated.bin"), data);
  EXPECT_EQ(ReadFileBytes(archive.Out() / "stored.bin"), data);
  EXPECT_EQ(ReadFileBytes(archive.Out() / "odd.bin"), data.substr(0, 100001));
  EXPECT_EQ(ReadFileBytes(archive.Out() / "odd2.bin"), data.substr(0, 100001));
}

TEST(ExtractEntry, DirectoryEntriesMakeEmptyDirectories) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  zip.AddDirectory("docs/");
  // Only the last component is made: the listing below has "out/nested" and no "out/a".
  zip.AddDirectory("a/nested/");
  zip.AddDirectory("locked/").externalAttributes = kAttrDirectory | kAttrReadOnly;
  zip.AddDirectory("docs/");  // again: the directory exists, still true
  ASSERT_EQ(archive.Open(zip), kNoException);
  for (WORD i = 0; i < 4; ++i) {
    bool result = false;
    EXPECT_EQ(archive.Extract(i, &result), kNoException);
    EXPECT_TRUE(result);
  }
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"out", "out/docs", "out/locked", "out/nested", "package.zip"}));
  // A read-only directory still takes files, as on Windows.
  EXPECT_TRUE(OwnerMayWrite(archive.Out() / "locked"));
}

TEST(ExtractEntry, NameWithATrailingSlashButNoDirectoryAttributeFails) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  // The name says directory, the attributes do not. The entry is then handled as a file, while the
  // trailing slash leaves no file name to create.
  zip.Add("a/docs/", "", kStored);
  ASSERT_EQ(archive.Open(zip), kNoException);
  bool result = true;
  EXPECT_EQ(archive.Extract(0, &result), kNoException);
  EXPECT_FALSE(result);
  // The call fails, yet the directory named before the slash has been made and stays.
  EXPECT_TRUE(fs::is_directory(archive.Out() / "docs"));
  EXPECT_TRUE(fs::is_empty(archive.Out() / "docs"));
}

TEST(ExtractEntry, DirectoryEntryNeverReattributesAFileOfItsName) {
  // "images/" names a directory: a file that stands at that name keeps its
  // attributes, whether the directory entry would lock or unlock it.
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  zip.Add("images", "writable");
  // Its last component is "images" too, so it meets the file written by the entry before. The
  // result is true all the same.
  zip.AddDirectory("sub/images/").externalAttributes = kAttrDirectory | kAttrReadOnly;
  zip.Add("locked", "read-only").externalAttributes = kAttrArchive | kAttrReadOnly;
  // The opposite direction: this entry has no read-only attribute and must not make the locked
  // file writable.
  zip.AddDirectory("locked/").externalAttributes = kAttrDirectory;
  ASSERT_EQ(archive.Open(zip), kNoException);
  for (WORD i = 0; i < 4; ++i) {
    bool result = false;
    EXPECT_EQ(archive.Extract(i, &result), kNoException);
    EXPECT_TRUE(result) << i;
  }
  EXPECT_TRUE(OwnerMayWrite(archive.Out() / "images"));
  EXPECT_FALSE(AnybodyMayWrite(archive.Out() / "locked"));
}

TEST(ExtractEntry, LaterEntryWithTheSameLastComponentReplacesTheEarlier) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  zip.Add("css/site.css", "first");
  // The two entries also differ in method, so the replacement is deflated data followed by stored
  // data.
  zip.Add("print/site.css", "second", kStored);
  ASSERT_EQ(archive.Open(zip), kNoException);
  bool result = false;
  EXPECT_EQ(archive.Extract(0, &result), kNoException);
  EXPECT_EQ(archive.Extract(1, &result), kNoException);
  EXPECT_TRUE(result);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"out", "out/site.css", "package.zip"}));
  EXPECT_EQ(ReadFileBytes(archive.Out() / "site.css"), "second");
}

// Permission bits do not stop root, so a refusal that came from the system alone would be missing
// when the tests run as root.
TEST(ExtractEntry, ReadOnlyFileCannotBeReplacedEvenByRoot) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  zip.Add("ro.txt", "locked").externalAttributes = kAttrArchive | kAttrReadOnly;
  zip.Add("other/ro.txt", "replacement");
  zip.Add("later.txt", "later");
  zip.AddDirectory("later-dir/");
  ASSERT_EQ(archive.Open(zip), kNoException);
  bool result = false;
  // Everything after this needs the read-only file in place, so the test ends here if it was not
  // made.
  ASSERT_EQ(archive.Extract(0, &result), kNoException);
  EXPECT_TRUE(result);
  EXPECT_FALSE(AnybodyMayWrite(archive.Out() / "ro.txt"));

  // The entry has been opened by the time its file cannot be created. That is reported as false,
  // not raised, and the old content survives.
  EXPECT_EQ(archive.Extract(1, &result), kNoException);
  EXPECT_FALSE(result);
  EXPECT_EQ(ReadFileBytes(archive.Out() / "ro.txt"), "locked");
  // The entry stays open: file entries now raise 24, directory entries
  // still go through.
  EXPECT_EQ(archive.Extract(2, &result), qk_zp::kCodeEntryOpen);
  EXPECT_EQ(archive.Extract(3, &result), kNoException);
  EXPECT_TRUE(result);
  // The entry left open has no descriptor and was not read to its end, so closing finds nothing to
  // object to.
  EXPECT_EQ(RaisedCode([&] { archive.zip.Close(false); }), kNoException);
}

TEST(ExtractEntry, CloseAfterAFailedCreationChecksTheDescriptorWhereReadingStopped) {
  for (bool withDescriptor : {false, true}) {
    TempDir dir;
    ArchiveOnDisk archive(dir);
    ZipWriter zip;
    // The flag is the one difference between the two rounds: with it, a descriptor follows the
    // data and closing has to look for it.
    zip.Add("x.txt", kText).flags = withDescriptor ? kFlagDataDescriptor : 0;
    ASSERT_EQ(archive.Open(zip), kNoException);
    // A directory under the file's name makes the creation fail for root as well, which permission
    // bits would not.
    fs::create_directory(archive.Out() / "x.txt");  // in the way
    bool result = true;
    EXPECT_EQ(archive.Extract(0, &result), kNoException);
    EXPECT_FALSE(result);
    // No data was read, so the descriptor is looked for where the data begins. The text found
    // there does not match and closing raises; without the flag nothing is looked for.
    EXPECT_EQ(RaisedCode([&] { archive.zip.Close(false); }), withDescriptor ? 9 : kNoException);
  }
}

TEST(ExtractEntry, AfterDamagedDataOtherFileEntriesRaise24UntilClosed) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  // The stream fails at its first block, so the exception leaves this entry open in the reader.
  zip.Add("bad.txt", "x").rawData = kReservedBlockType;
  zip.Add("good.txt", "good");
  zip.AddDirectory("d/");
  ASSERT_EQ(archive.Open(zip), kNoException);
  bool result = false;
  EXPECT_EQ(archive.Extract(0, &result), qk_zp::kCodeDataError);
  EXPECT_EQ(archive.Extract(1, &result), qk_zp::kCodeEntryOpen);
  // Asked again to show that the refused call did not close the damaged entry or change the state
  // in another way.
  EXPECT_EQ(archive.Extract(1, &result), qk_zp::kCodeEntryOpen);
  EXPECT_EQ(archive.Extract(2, &result), kNoException);
  // Passing true gives up the open entry without raising. After reopening, the same good entry
  // that was refused can be extracted.
  archive.zip.Close(true);
  ASSERT_EQ(archive.Open(zip), kNoException);
  EXPECT_EQ(archive.Extract(1, &result), kNoException);
  EXPECT_TRUE(result);
}

TEST(ExtractEntry, TimesAreTheEntryCalendarValueTakenAsUtc) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  zip.Add("new-year.txt", "a").dosDate = kDosDate1980;  // 1 January 1980, 00:00:00
  zip.Add("no-date.txt", "b").dosDate = 0;              // day 0: no valid calendar value
  ZipEntrySpec& late = zip.Add("late.txt", "c");
  late.dosDate = DosDate(2024, 2, 29);
  late.dosTime = DosTime(23, 59, 58);
  ZipEntrySpec& badDay = zip.Add("feb-30.txt", "d");
  // The date set is 29 February 2023, which does not exist because 2023 is no leap year. The entry
  // above has the same day in 2024, where it does.
  badDay.dosDate = DosDate(2023, 2, 29);
  ASSERT_EQ(archive.Open(zip), kNoException);
  // Taken before the first extraction. A file whose entry has no valid date keeps the time of its
  // writing, which cannot be earlier than this.
  const std::time_t before = std::time(nullptr);
  for (WORD i = 0; i < 4; ++i) {
    bool result = false;
    EXPECT_EQ(archive.Extract(i, &result), kNoException);
    EXPECT_TRUE(result);
  }
  EXPECT_EQ(ModificationTime(archive.Out() / "new-year.txt"), 315532800);
  // Two seconds before 1 March 2024, 00:00:00 UTC. A conversion through local time would miss it
  // by the zone's offset.
  EXPECT_EQ(ModificationTime(archive.Out() / "late.txt"), 1709251198);
  EXPECT_GE(ModificationTime(archive.Out() / "no-date.txt"), before);
  EXPECT_GE(ModificationTime(archive.Out() / "feb-30.txt"), before);
}

TEST(ExtractEntry, ArgumentsThatGiveFalseCreateNothing) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  zip.Add("x.txt", "x");
  ASSERT_EQ(archive.Open(zip), kNoException);
  const std::wstring out = archive.OutText();
  // One argument is wrong at a time: a buffer size of 0, no output folder, then an index past the
  // only entry, without and with a new name.
  EXPECT_FALSE(archive.zip.ExtractEntry(0, out.c_str(), false, nullptr, nullptr, nullptr, 0));
  EXPECT_FALSE(archive.zip.ExtractEntry(0, nullptr, false, nullptr, nullptr, nullptr, 65535));
  EXPECT_FALSE(archive.zip.ExtractEntry(1, out.c_str(), false, nullptr, nullptr, nullptr, 65535));
  EXPECT_FALSE(archive.zip.ExtractEntry(1, out.c_str(), false, L"named.txt", nullptr, nullptr, 65535));
  EXPECT_TRUE(fs::is_empty(archive.Out()));
  // The entry was not opened by any of these.
  bool result = false;
  EXPECT_EQ(archive.Extract(0, &result), kNoException);
  EXPECT_TRUE(result);
}

TEST(ExtractEntry, NewNameAndKeptFolders) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  zip.Add("a/b/c.txt", "c");
  zip.Add("a/../up.txt", "u");
  ASSERT_EQ(archive.Open(zip), kNoException);
  const std::wstring out = archive.OutText();
  // A new name is treated like an entry's: its backslash separates folders, and "x" is dropped,
  // which leaves "renamed.txt".
  EXPECT_TRUE(archive.zip.ExtractEntry(0, out.c_str(), false, L"x\\renamed.txt", nullptr, nullptr, 65535));
  EXPECT_TRUE(archive.zip.ExtractEntry(0, out.c_str(), true, nullptr, nullptr, nullptr, 65535));
  // With folders kept, the ".." in the name would take part in the path. The entry is refused, and
  // the listing shows no "up.txt" anywhere.
  EXPECT_FALSE(archive.zip.ExtractEntry(1, out.c_str(), true, nullptr, nullptr, nullptr, 65535));
  EXPECT_EQ(dir.Entries(),
            (std::vector<std::string>{"out", "out/a", "out/a/b", "out/a/b/c.txt", "out/renamed.txt", "package.zip"}));
}

TEST(ExtractEntry, ProgressIsToldTheBytesWrittenAndCanStop) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  zip.Add("x.bin", std::string(300000, 'x'));
  ASSERT_EQ(archive.Open(zip), kNoException);
  // The callback has no captures, so what it has seen and when it should stop travel through the
  // data pointer.
  struct Seen {
    std::vector<DWORD> written;
    std::size_t stopAfter;
  };
  auto progress = [](DWORD written, void* data) {
    auto* seen = static_cast<Seen*>(data);
    seen->written.push_back(written);
    // Returning true goes on. With stopAfter 1 the first call already gives 1 < 1, false; with
    // 100, the three calls here never reach the limit.
    return seen->written.size() < seen->stopAfter;
  };
  const std::wstring out = archive.OutText();
  Seen all{{}, 100};
  EXPECT_TRUE(archive.zip.ExtractEntry(0, out.c_str(), false, nullptr, progress, &all, 100000));
  // The callback gets the running total, not the size of each part, and is called once per filled
  // buffer of 100000 bytes.
  EXPECT_EQ(all.written, (std::vector<DWORD>{100000, 200000, 300000}));
  Seen stopped{{}, 1};
  EXPECT_FALSE(archive.zip.ExtractEntry(0, out.c_str(), false, nullptr, progress, &stopped, 100000));
  // Stopping keeps what was written. The complete file from the first extraction has been replaced
  // by one that ends after the first buffer.
  EXPECT_EQ(ReadFileBytes(archive.Out() / "x.bin").size(), 100000u);
}

}  // namespace
}  // namespace corvane_test
