// Opening archives: the end record search, the central directory checks,
// the comment and the names under the encoding switch.

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "platform/os/code_pages.h"
#include "platform/os/system_error_text.h"
#include "platform/os/text.h"
#include "support/win32_exception.h"
#include "tests/package/zip_test_support.h"

namespace corvane_test {
namespace {

using qk_zp::EntryHeader;
using qk_zp::ZipArchive;

// Entry 0 takes the writer's default method, which reads back as 8, and entry 1 is stored and
// reads back as 0, so the two cover both methods. Tests address them by index and repeat their
// texts and the 17-character comment, so a change here must be carried into those expectations.
ZipWriter TwoEntries() {
  ZipWriter zip;
  zip.SetComment("Version1Encoding0");
  zip.Add("docs/a.txt", "alpha alpha alpha");
  zip.Add("b.bin", "beta", kStored);
  return zip;
}

// One change to a good archive and the code Open must raise.
struct OpenCase {
  const char* szName;
  // Gets the finished image, so it can break a single field at its recorded position without the
  // writer correcting the lengths or offsets around it.
  std::function<void(ZipImage&)> change;
  int nCode;
};

// The name becomes the last part of the test's name. GoogleTest accepts only letters, digits and
// underscores there and wants no duplicates, so new cases must keep to that.
std::string PrintOpenCase(const testing::TestParamInfo<OpenCase>& info) { return info.param.szName; }

class OpenCorruption : public testing::TestWithParam<OpenCase> {};

// The image is built anew for each case, so one case's damage cannot reach the next. GoodArchive
// changes nothing and guards the others: if the untouched image failed to open, their codes would
// prove little.
TEST_P(OpenCorruption, RaisesTheExactCode) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipImage image = TwoEntries().Build();
  GetParam().change(image);
  EXPECT_EQ(archive.Open(image), GetParam().nCode);
}

// Most cases miss the valid value by the least possible amount. The comment has 17 bytes, so a
// length of 18 runs one byte past the end. Moving the directory offset up by 1 makes the directory
// end one byte inside the end record. In the wrapping case offset plus size is 0xFFFFFFFF + 2,
// which is 1 in 32 bits and would look like a harmless small position, so the check has to notice
// the overflow. Entry count and directory size are also tested against each other in both
// directions.
const OpenCase kOpenCases[] = {
    {"GoodArchive", [](ZipImage&) {}, kNoException},
    {"EmptyFile", [](ZipImage& i) { i.Truncate(0); }, qk_zp::kCodeNoEndRecord},
    {"NoEndSignature", [](ZipImage& i) { i.Put32(i.end.start, 0x06054b51); }, qk_zp::kCodeNoEndRecord},
    {"ThisDiskNotZero", [](ZipImage& i) { i.Put16(i.end.thisDisk, 1); }, qk_zp::kCodeDamaged},
    {"CentralDirectoryOnOtherDisk", [](ZipImage& i) { i.Put16(i.end.centralDirectoryDisk, 1); }, qk_zp::kCodeDamaged},
    {"EndRecordBeforeCentralDirectoryEnd",
     [](ZipImage& i) { i.Put32(i.end.centralDirectoryOffset, i.Get32(i.end.centralDirectoryOffset) + 1); },
     qk_zp::kCodeDamaged},
    {"OffsetPlusSizeWrapsRound",
     [](ZipImage& i) { i.Put32(i.end.centralDirectoryOffset, 0xFFFFFFFFu - i.Get32(i.end.centralDirectorySize) + 2); },
     qk_zp::kCodeDamaged},
    {"CommentRunsPastTheEnd", [](ZipImage& i) { i.Put16(i.end.commentLength, 18); }, qk_zp::kCodeDamaged},
    {"SizeZeroWithEntries", [](ZipImage& i) { i.Put32(i.end.centralDirectorySize, 0); }, qk_zp::kCodeDamaged},
    {"NoEntriesWithSize", [](ZipImage& i) { i.Put16(i.end.totalEntries, 0); }, qk_zp::kCodeDamaged},
    {"MoreEntriesThanHeaders", [](ZipImage& i) { i.Put16(i.end.totalEntries, 3); }, qk_zp::kCodeDamaged},
    {"CentralSignatureBroken", [](ZipImage& i) { i.Put8(i.entries[1].central.start + 3, 0x03); }, qk_zp::kCodeDamaged},
    {"CentralHeaderCutShort", [](ZipImage& i) { i.Put16(i.entries[0].central.nameLength, 60000); },
     qk_zp::kCodeDamaged},
    // Not checked: the count on this disk, the disk numbers of the records.
    {"EntriesOnThisDiskIgnored", [](ZipImage& i) { i.Put16(i.end.entriesOnThisDisk, 7); }, kNoException},
    {"RecordDiskNumberIgnoredAtOpen", [](ZipImage& i) { i.Put16(i.entries[0].central.diskNumberStart, 2); },
     kNoException},
};

// A case shows up as, for example, Archive/OpenCorruption.RaisesTheExactCode/EmptyFile, which is
// the form a test filter needs.
INSTANTIATE_TEST_SUITE_P(Archive, OpenCorruption, testing::ValuesIn(kOpenCases), PrintOpenCase);

TEST(ZipArchiveOpen, ReadsRecordsInCentralDirectoryOrder) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip = TwoEntries();
  zip.Entry(0).externalAttributes = 0x21;
  zip.Entry(0).dosDate = DosDate(2001, 2, 3);
  zip.Entry(0).dosTime = DosTime(4, 5, 6);
  zip.Entry(0).centralExtra = "XY";
  zip.Entry(0).comment = "entry comment";
  ASSERT_EQ(archive.Open(zip), kNoException);
  EXPECT_EQ(archive.zip.GetEntryCount(), 2);

  EntryHeader header;
  ASSERT_TRUE(archive.zip.GetEntryHeader(0, header));
  EXPECT_EQ(header.m_bufName, "docs\\a.txt");  // slashes are handed out as backslashes
  EXPECT_EQ(header.m_uMethod, 8);
  EXPECT_EQ(header.m_uCrc32, Crc32("alpha alpha alpha"));
  EXPECT_EQ(header.m_uUncomprSize, 17u);
  EXPECT_EQ(header.m_uExternalAttr, 0x21u);
  EXPECT_EQ(header.m_uModDate, DosDate(2001, 2, 3));
  EXPECT_EQ(header.m_uModTime, DosTime(4, 5, 6));
  EXPECT_EQ(header.m_bufExtraField, "XY");
  EXPECT_EQ(header.m_bufComment, "entry comment");
  EXPECT_EQ(header.m_uOffset, 0u);
  ASSERT_TRUE(archive.zip.GetEntryHeader(1, header));
  EXPECT_EQ(header.m_bufName, "b.bin");
  EXPECT_EQ(header.m_uMethod, 0);

  EntryHeader untouched;
  EXPECT_FALSE(archive.zip.GetEntryHeader(2, untouched));
  EXPECT_TRUE(untouched.m_bufName.empty());
  EXPECT_EQ(untouched.m_uMethod, 8);  // a fresh record
  EXPECT_EQ(untouched.m_uExternalAttr, 0x20u);
  EXPECT_FALSE(archive.zip.IsEntryDirectory(2));
  EXPECT_EQ(archive.zip.GetArchiveComment(), L"Version1Encoding0");
}

// Names, extra fields and comments of every length side by side: each
// record hands out its own three, and the last one's comment, cut off by the
// end of the file, is what the file holds there and zeros after it.
TEST(ZipArchiveOpen, EachRecordKeepsItsOwnNameExtraFieldAndComment) {
  struct Parts {
    std::string name, extra, comment;
  };
  // The fourth entry passes explicit lengths, 6 and 10, because its texts contain NUL bytes at
  // which a plain literal would be cut. Empty and filled parts alternate, so a reader that mixed
  // up the start of one part with the end of another would return a neighbour's bytes.
  const Parts kParts[] = {
      {"first.txt", "", ""},
      {"second-with-a-longer-name.txt", "EXTRA", ""},
      {"t", "", "a comment of its own"},
      {"fourth.bin", std::string("\x01\x00\x02\x00xy", 6), std::string("nul\0inside", 10)},
      {"last.txt", "LX", "cut"},
  };
  ZipWriter zip;
  zip.SetComment("Version1Encoding0");
  for (const Parts& p : kParts) {
    // The data is the name plus the 5 bytes of " data", so each size differs with the name's
    // length and can be checked per record below.
    ZipEntrySpec& entry = zip.Add(p.name, p.name + " data", kStored);
    entry.centralExtra = p.extra;
    entry.comment = p.comment;
  }
  ZipImage image = zip.Build();
  const std::size_t lastComment = image.entries.back().central.comment;
  const std::string rest = image.bytes.substr(lastComment);  // "cut", then the end record and its comment
  // The rest of the file is 3 bytes of "cut", 22 of end record and 17 of archive comment, 42 in
  // total. The length field now claims 49, which is 7 more than the file can supply.
  image.Put16(image.entries.back().central.commentLength, static_cast<std::uint16_t>(rest.size() + 7));

  TempDir dir;
  ArchiveOnDisk archive(dir);
  ASSERT_EQ(archive.Open(image), kNoException);
  ASSERT_EQ(archive.zip.GetEntryCount(), 5);
  for (WORD i = 0; i < 5; ++i) {
    EntryHeader header;
    ASSERT_TRUE(archive.zip.GetEntryHeader(i, header));
    EXPECT_EQ(header.m_bufName, kParts[i].name) << i;
    EXPECT_EQ(header.m_bufExtraField, kParts[i].extra) << i;
    // The last record is left out because its length field no longer matches kParts; it is checked
    // separately after the loop.
    if (i < 4) {
      EXPECT_EQ(header.m_bufComment, kParts[i].comment) << i;
    }
    EXPECT_EQ(header.m_uUncomprSize, kParts[i].name.size() + 5) << i;
  }
  EntryHeader last;
  ASSERT_TRUE(archive.zip.GetEntryHeader(4, last));
  // The overlong comment did not stop Open. The 42 bytes present come back as they are, the end
  // record among them, and the 7 missing ones as zeros.
  EXPECT_EQ(last.m_bufComment, rest + std::string(7, '\0'));
}

// Asking for the count is allowed without an archive and gives 0, while the calls that need one
// raise the closed code. Close is harmless on a reader that was never opened, with either
// argument, so cleanup code may call it unconditionally.
TEST(ZipArchiveOpen, OperationsOnAClosedReader) {
  ZipArchive zip;
  EXPECT_EQ(zip.GetEntryCount(), 0);
  EXPECT_EQ(RaisedCode([&] { zip.GetArchiveComment(); }), qk_zp::kCodeClosed);
  EntryHeader header;
  EXPECT_EQ(RaisedCode([&] { zip.GetEntryHeader(0, header); }), qk_zp::kCodeClosed);
  EXPECT_EQ(RaisedCode([&] { zip.IsEntryDirectory(0); }), qk_zp::kCodeClosed);
  EXPECT_EQ(RaisedCode([&] { zip.ExtractEntry(0, L"/tmp"); }), qk_zp::kCodeClosed);
  EXPECT_EQ(RaisedCode([&] { zip.Close(false); }), kNoException);
  EXPECT_EQ(RaisedCode([&] { zip.Close(true); }), kNoException);
}

TEST(ZipArchiveOpen, FilesThatCannotBeOpenedRaiseCannotOpen) {
  TempDir dir;
  // One reader goes through all the failures with no Close in between. The successful Open further
  // down therefore also shows that these failures leave it closed and usable.
  ZipArchive zip;
  EXPECT_EQ(RaisedCode([&] { zip.Open(Wide(dir / "missing.zip")); }), qk_zp::kCodeCannotOpen);
  EXPECT_EQ(RaisedCode([&] { zip.Open(Wide(dir.path())); }), qk_zp::kCodeCannotOpen);  // a directory
  TwoEntries().WriteTo(dir / "p.zip");
  // The file exists and is a good archive, so it is the mode argument alone that gets refused.
  for (int creating : {2, 3}) {
    EXPECT_EQ(RaisedCode([&] { zip.Open(Wide(dir / "p.zip"), creating, 0); }), qk_zp::kCodeCannotOpen) << creating;
  }
  ASSERT_EQ(RaisedCode([&] { zip.Open(Wide(dir / "p.zip")); }), kNoException);
  EXPECT_EQ(RaisedCode([&] { zip.Open(Wide(dir / "p.zip")); }), qk_zp::kCodeCannotOpen);  // already open
  zip.Close(false);
  EXPECT_EQ(zip.GetEntryCount(), 0);
  EXPECT_EQ(RaisedCode([&] { zip.Open(Wide(dir / "p.zip")); }), kNoException);  // open again after Close
  zip.Close(false);
  dir.Clear();
}

// Code 20 also stands for an archive already open; a file that cannot be
// opened carries the system's reason as its inner exception.
TEST(ZipArchiveOpen, AFileThatCannotBeOpenedCarriesTheSystemsReason) {
  TempDir dir;
  struct Case {
    std::filesystem::path path;
    int error;
  };
  // The system's own codes: errno values on Linux, where a named pipe
  // cannot be read at an offset; GetLastError values on Windows
  // (ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED for a directory,
  // ERROR_NOT_SUPPORTED for a device).
  std::vector<Case> cases;
  if (kPosix) {
    ASSERT_TRUE(MakeNamedPipe(dir / "pipe.zip"));
    cases = {{dir / "missing.zip", ENOENT}, {dir.path(), EISDIR}, {dir / "pipe.zip", ESPIPE}};
  } else {
    cases = {{dir / "missing.zip", 2}, {dir.path(), 5}, {"NUL", 50}};
  }
  for (const Case& c : cases) {
    ZipArchive zip;
    try {
      zip.Open(Wide(c.path));
      ADD_FAILURE() << c.path << " opened";
    } catch (const qk_zp::ZipArchiveException& e) {
      EXPECT_EQ(e.GetCode(), qk_zp::kCodeCannotOpen);
      const qk_std::QKBasicException* cause = e.GetInner();
      ASSERT_NE(cause, nullptr) << c.path;
      EXPECT_TRUE(cause->IsClass(qk_std::Win32Exception::kClassId));
      EXPECT_EQ(cause->GetCode(), c.error) << c.path;
      EXPECT_EQ(qk_zp::DescribeZipFailure(e),
                L"code 20: the file cannot be opened: " + os::SystemErrorText(static_cast<DWORD>(c.error)));
    }
  }
  TwoEntries().WriteTo(dir / "p.zip");
  ZipArchive zip;
  zip.Open(Wide(dir / "p.zip"));
  try {
    zip.Open(Wide(dir / "p.zip"));
    ADD_FAILURE() << "opened twice";
  } catch (const qk_zp::ZipArchiveException& e) {
    EXPECT_EQ(e.GetInner(), nullptr);
    EXPECT_EQ(qk_zp::DescribeZipFailure(e), L"code 20: The archive is already open.");
  }
  zip.Close(false);
  dir.Clear();
}

TEST(ZipArchiveOpen, CloseAfterExceptionReleasesAFailedOpen) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipImage image = TwoEntries().Build();
  // Wiping the first central signature makes Open fail in the directory checks, after the file
  // itself was opened and the end record found. Close(true) must then clear that half-open state,
  // or the second Open on the same reader would be refused as already open.
  image.Put32(image.entries[0].central.start, 0);
  EXPECT_EQ(archive.Open(image), qk_zp::kCodeDamaged);
  archive.zip.Close(true);
  EXPECT_EQ(archive.Open(TwoEntries()), kNoException);
  EXPECT_EQ(archive.zip.GetEntryCount(), 2);
}

TEST(ZipArchiveOpen, CommentOfTheLongestLengthOpens) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip = TwoEntries();
  zip.SetComment(std::string(65535, 'c'));
  ZipImage image = zip.Build();
  // 22 bytes of fixed record plus 65535, the largest value of the 16-bit length field: the
  // furthest from the end that a record can start.
  EXPECT_EQ(image.bytes.size() - image.end.start, 65557u);
  ASSERT_EQ(archive.Open(image), kNoException);
  EXPECT_EQ(archive.zip.GetArchiveComment(), std::wstring(65535, L'c'));
  EXPECT_EQ(archive.zip.GetEntryCount(), 2);
}

TEST(ZipArchiveOpen, RecordFurtherThanTheSearchReachesIsNotFound) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip = TwoEntries();
  zip.SetComment(std::string(65535, 'c'));
  // The trailer puts the record's start 65558 bytes before the end, one beyond the longest valid
  // distance of 65557.
  zip.SetTrailer("t");  // one byte more than a comment can hold
  EXPECT_EQ(archive.Open(zip), qk_zp::kCodeNoEndRecord);
}

// The first block covers the last 32768 bytes and the next one overlaps it
// by 3: a signature that starts 32769, 32770 or 32771 bytes before the end
// has 3, 2 or 1 of its bytes in the first block and the rest only in the
// second.
TEST(ZipArchiveOpen, SignatureAcrossTheSearchBlockBoundaryIsFound) {
  for (std::size_t distance : {32769u, 32770u, 32771u}) {
    TempDir dir;
    ArchiveOnDisk archive(dir);
    ZipWriter zip = TwoEntries();
    // The fixed part of the record takes 22 bytes, so the comment makes up the remainder: 32747
    // bytes for a distance of 32769.
    zip.SetComment(std::string(distance - 22, 'c'));
    ZipImage image = zip.Build();
    // Stops the test if the layout is off, because a signature away from the boundary would be
    // found easily and prove nothing.
    ASSERT_EQ(image.bytes.size() - image.end.start, distance);
    EXPECT_EQ(archive.Open(image), kNoException) << distance;
    EXPECT_EQ(archive.zip.GetEntryCount(), 2) << distance;
  }
}

TEST(ZipArchiveOpen, SignatureInsideTheCommentIsTakenForTheRecord) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  // The search runs backwards from the end and meets the false signature before the real one. Its
  // 4 bytes and the 18 zeros make exactly one 22-byte record ending with the file, and zero
  // entries with zero size is a consistent combination, so it passes the checks.
  ZipWriter zip = TwoEntries();
  // A record with every field 0 after "PK\5\6": no entries, no comment.
  zip.SetComment(std::string("note PK\x05\x06", 9) + std::string(18, '\0'));
  ASSERT_EQ(archive.Open(zip), kNoException);
  EXPECT_EQ(archive.zip.GetEntryCount(), 0);
  EXPECT_EQ(archive.zip.GetArchiveComment(), L"");
}

// Zero entries together with zero size is valid; the corruption cases above fail because just one
// of the two is zero.
TEST(ZipArchiveOpen, ArchiveWithoutEntriesOrComment) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ASSERT_EQ(archive.Open(ZipWriter()), kNoException);
  EXPECT_EQ(archive.zip.GetEntryCount(), 0);
  EXPECT_EQ(archive.zip.GetArchiveComment(), L"");
}

TEST(ZipArchiveOpen, DataInFrontOfTheArchive) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip = TwoEntries();
  zip.SetPrefix(std::string(1000, 'S'));
  ASSERT_EQ(archive.Open(zip), kNoException);
  EXPECT_EQ(archive.zip.GetEntryCount(), 2);
  // Extract assigns the flag only when nothing is raised, so it starts as false and is checked
  // along with the code.
  bool extracted = false;
  EXPECT_EQ(archive.Extract(0, &extracted), kNoException);
  EXPECT_TRUE(extracted);
  // Reading the data back shows that the entry's contents are found behind the prefix, not just
  // its directory record. The file lands directly in the output directory, without the "docs" part
  // of its name.
  EXPECT_EQ(ReadFileBytes(archive.Out() / "a.txt"), "alpha alpha alpha");
}

// Names and the comment under the encoding switch, on a Western European
// machine (OEM 850, ANSI 1252).
class ArchiveText : public testing::Test {
 protected:
  // The code pages are process-wide state. TearDown sets those of the "C" locale instead of
  // restoring saved values, so later tests start from a known setting.
  void SetUp() override { os::SetUserCodePages({850, 1252}); }
  void TearDown() override { os::SetUserCodePages(os::CodePagesForLocale("C")); }
};

TEST_F(ArchiveText, Utf8NamesWithTheSwitchAtOne) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  zip.Add("caf\xC3\xA9", "x", kStored);
  ASSERT_EQ(archive.Open(zip), kNoException);  // opened with the switch at 0, as the viewer does
  EncodingSwitch utf8(1);
  bool extracted = false;
  EXPECT_EQ(archive.Extract(0, &extracted), kNoException);
  EXPECT_TRUE(extracted);
  EXPECT_EQ(archive.zip.GetEntryCount(), 1);
  EXPECT_EQ(ReadFileBytes(archive.Out() / os::ToPath(L"caf\u00E9")), "x");
}

TEST_F(ArchiveText, OemNamesBecomeAnsiWithTheSwitchAtZero) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  zip.Add("caf\x82", "x", kStored);  // é in code page 850
  ASSERT_EQ(archive.Open(zip), kNoException);
  EntryHeader header;
  ASSERT_TRUE(archive.zip.GetEntryHeader(0, header));
  EXPECT_EQ(header.m_bufName, "caf\xE9");  // é in code page 1252
  bool extracted = false;
  EXPECT_EQ(archive.Extract(0, &extracted), kNoException);
  EXPECT_TRUE(extracted);
  EXPECT_EQ(ReadFileBytes(archive.Out() / os::ToPath(L"caf\u00E9")), "x");
}

TEST_F(ArchiveText, CommentIsAnsiOrUtf8AndEndsAtItsFirstNul) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  // The explicit length carries the bytes behind the NUL into the archive, so the test can show
  // that they are dropped on reading.
  zip.SetComment(std::string("Encoding1 \xE9\0tail", 15));
  ASSERT_EQ(archive.Open(zip), kNoException);
  EXPECT_EQ(archive.zip.GetArchiveComment(), L"Encoding1 \u00E9");  // never through the OEM conversion
  EncodingSwitch utf8(1);
  // Alone, 0xE9 is the lead byte of a longer UTF-8 sequence that never follows, so it is replaced.
  // The archive was not reopened: the comment is converted at each call.
  EXPECT_EQ(archive.zip.GetArchiveComment(), L"Encoding1 \uFFFD");  // not UTF-8
}

TEST_F(ArchiveText, SwitchInForceWhenTheNameIsFetchedCounts) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  zip.Add("d/caf\xC3\xA9", "x", kStored);
  ASSERT_EQ(archive.Open(zip), kNoException);
  EntryHeader header;
  ASSERT_TRUE(archive.zip.GetEntryHeader(0, header));
  EXPECT_NE(header.m_bufName, "d\\caf\xC3\xA9");  // OEM bytes 0xC3 0xA9 are box drawing and (R)
  // The same record of the same open reader is fetched again, and now the bytes pass unchanged. A
  // caller that changes the switch must fetch its names anew, as headers already handed out keep
  // the old conversion.
  EncodingSwitch utf8(1);
  ASSERT_TRUE(archive.zip.GetEntryHeader(0, header));
  EXPECT_EQ(header.m_bufName, "d\\caf\xC3\xA9");
}

}  // namespace
}  // namespace corvane_test
