// Archives made to do harm: names that try to leave the extraction
// directory or name it, entries that share their bytes (overlap bombs),
// links planted at a target, a disk that fills up.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "tests/package/zip_test_support.h"

namespace corvane_test {
namespace {

namespace fs = std::filesystem;

// Names whose last component is empty, "." or ".." once its trailing
// dots and blanks go, as Windows drops them.
const char* const kNamesOfNoFile[] = {
    "..", "a/..", "./",  "x/./", "..\\", "a\\..", ".\\", "x\\.\\", "",      "/",      "\\",
    " ",  "a/ /", "../", "..//", ". ",   ".",     "a/.", "...",    "a/. .", "x/.../",
};

class NameOfNoFile : public testing::TestWithParam<const char*> {};

// Such a file entry is never extracted.
TEST_P(NameOfNoFile, FileEntryCreatesOpensAndChangesNothing) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  zip.Add(GetParam(), "payload", kStored).externalAttributes = kAttrArchive;
  zip.Add("after.txt", "after");
  ASSERT_EQ(archive.Open(zip), kNoException);
  ::chmod(archive.Out().c_str(), 0750);
  bool result = true;
  EXPECT_EQ(archive.Extract(0, &result), kNoException);
  EXPECT_FALSE(result);
  EXPECT_TRUE(fs::is_empty(archive.Out()));
  EXPECT_EQ(fs::status(archive.Out()).permissions(), static_cast<fs::perms>(0750));  // not re-attributed
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"out", "package.zip"}));
  // Nothing was left open.
  EXPECT_EQ(archive.Extract(1, &result), kNoException);
  EXPECT_TRUE(result);
}

// Such a directory entry names the extraction directory itself (or, for
// "..", its parent), which exists: it succeeds, and nothing is made or
// re-attributed, there or above.
TEST_P(NameOfNoFile, DirectoryEntrySucceedsAndChangesNothing) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  zip.AddDirectory(GetParam()).externalAttributes = kAttrDirectory | kAttrReadOnly;
  ASSERT_EQ(archive.Open(zip), kNoException);
  ::chmod(archive.Out().c_str(), 0750);
  ::chmod(dir.path().c_str(), 0750);
  bool result = false;
  EXPECT_EQ(archive.Extract(0, &result), kNoException);
  EXPECT_TRUE(result);
  EXPECT_TRUE(fs::is_empty(archive.Out()));
  EXPECT_EQ(fs::status(archive.Out()).permissions(), static_cast<fs::perms>(0750));
  EXPECT_EQ(fs::status(dir.path()).permissions(), static_cast<fs::perms>(0750));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"out", "package.zip"}));
}

INSTANTIATE_TEST_SUITE_P(Names, NameOfNoFile, testing::ValuesIn(kNamesOfNoFile));

// Names that only look dangerous: flattening keeps their last component,
// which lands inside the directory.
struct InsideName {
  std::string name;
  std::string file;
};

class NameStaysInside : public testing::TestWithParam<InsideName> {};

TEST_P(NameStaysInside, ExtractsUnderTheLastComponent) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  zip.Add(GetParam().name, "payload");
  ASSERT_EQ(archive.Open(zip), kNoException);
  bool result = false;
  EXPECT_EQ(archive.Extract(0, &result), kNoException);
  EXPECT_TRUE(result);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"out", "out/" + GetParam().file, "package.zip"}));
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameStaysInside,
    testing::Values(InsideName{"../evil.txt", "evil.txt"}, InsideName{"../../../../tmp/evil.txt", "evil.txt"},
                    InsideName{"/etc/passwd-x", "passwd-x"}, InsideName{"C:\\Windows\\evil.txt", "evil.txt"},
                    InsideName{"C:evil.txt", "evil.txt"}, InsideName{"docs\\..\\..\\x.txt", "x.txt"},
                    InsideName{std::string("cut\0/../../x", 12), "cut"}, InsideName{"line\nbreak", "line\nbreak"},
                    InsideName{"a/...b", "...b"}, InsideName{"evil.txt. . ", "evil.txt"}, InsideName{"a/..b", "..b"}));

// Entry 0 "outer.bin" is stored and its data is a whole second entry
// (local header, name, data), which the central record of entry 1
// "inner.txt" points into: the same bytes would be extracted twice.
// The local header, name and data of one stored entry, as bytes to hide
// inside another archive.
std::string LocalEntryBytes(const std::string& name, const std::string& data) {
  ZipWriter one;
  one.Add(name, data, kStored);
  const ZipImage image = one.Build();
  return image.bytes.substr(0, image.entries[0].local.dataEnd);
}

ZipImage NestedEntries(bool innerFirstInCentralDirectory) {
  const std::string innerEntry = LocalEntryBytes("inner.txt", "inner content inner content");

  ZipWriter zip;
  auto addOuter = [&] { zip.Add("outer.bin", innerEntry, kStored); };
  auto addInner = [&] {
    ZipEntrySpec& e = zip.Add("inner.txt", "inner content inner content", kStored);
    e.writeLocal = false;
    e.central.localHeaderOffset = 30 + 9;  // the outer entry's data
  };
  if (innerFirstInCentralDirectory) {
    // The inner entry's local header is not written, so the outer one
    // still starts at 0.
    addInner();
    addOuter();
  } else {
    addOuter();
    addInner();
  }
  return zip.Build();
}

TEST(OverlappingEntries, NestedEntryIsRefusedBeforeAnythingIsWritten) {
  for (bool innerFirst : {false, true}) {
    TempDir dir;
    ArchiveOnDisk archive(dir);
    ASSERT_EQ(archive.Open(NestedEntries(innerFirst)), kNoException);
    bool result = false;
    // Each entry alone, in either order, the other never opened.
    EXPECT_EQ(archive.Extract(0, &result), qk_zp::kCodeDamaged) << innerFirst;
    EXPECT_EQ(archive.Extract(1, &result), qk_zp::kCodeDamaged) << innerFirst;
    EXPECT_TRUE(fs::is_empty(archive.Out()));
  }
}

TEST(OverlappingEntries, EntriesSharingOneLocalHeaderAreRefused) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  zip.Add("a.txt", "same bytes");
  ZipEntrySpec& twin = zip.Add("b.txt", "same bytes");
  twin.writeLocal = false;
  twin.central.localHeaderOffset = 0;
  ASSERT_EQ(archive.Open(zip), kNoException);
  bool result = false;
  EXPECT_EQ(archive.Extract(0, &result), qk_zp::kCodeDamaged);
  EXPECT_EQ(archive.Extract(1, &result), qk_zp::kCodeDamaged);
  EXPECT_TRUE(fs::is_empty(archive.Out()));
}

TEST(OverlappingEntries, EntryAfterTheCentralDirectoryIsRefused) {
  // A complete local header and its data hidden in the archive comment.
  ZipWriter zip;
  zip.SetComment(LocalEntryBytes("h.txt", "hidden"));
  ZipEntrySpec& e = zip.Add("h.txt", "hidden", kStored);
  e.writeLocal = false;
  ZipImage image = zip.Build();
  image.Put32(image.entries[0].central.localHeaderOffset, static_cast<std::uint32_t>(image.end.comment));
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ASSERT_EQ(archive.Open(image), kNoException);
  bool result = false;
  EXPECT_EQ(archive.Extract(0, &result), qk_zp::kCodeDamaged);
  EXPECT_TRUE(fs::is_empty(archive.Out()));
}

TEST(OverlappingEntries, OrderGapsAndEmptyEntriesAreNoOverlap) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  zip.Add("a.txt", "alpha");
  zip.Add("empty1.txt", "", kStored);
  zip.Add("empty2.txt", "", kStored);
  zip.AddDirectory("d/");
  zip.Add("b.txt", "beta");
  zip.SetGapBeforeCentralDirectory("padding");
  ZipImage image = zip.Build();
  // Extracted in the reverse of the order in the file.
  ASSERT_EQ(archive.Open(image), kNoException);
  for (int i = 4; i >= 0; --i) {
    bool result = false;
    EXPECT_EQ(archive.Extract(static_cast<WORD>(i), &result), kNoException) << i;
    EXPECT_TRUE(result) << i;
  }
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"out", "out/a.txt", "out/b.txt", "out/d", "out/empty1.txt",
                                                     "out/empty2.txt", "package.zip"}));
}

TEST(PlantedLinks, LinkAtTheTargetIsNeverFollowed) {
  TempDir dir;
  TempDir elsewhere;
  WriteFileBytes(elsewhere / "victim.txt", "precious");
  ::chmod((elsewhere / "victim.txt").c_str(), 0644);
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  zip.Add("victim.txt", "overwritten?");
  zip.AddDirectory("victim.txt/").externalAttributes = kAttrDirectory;
  ASSERT_EQ(archive.Open(zip), kNoException);
  fs::create_symlink(elsewhere / "victim.txt", archive.Out() / "victim.txt");
  bool result = true;
  EXPECT_EQ(archive.Extract(0, &result), kNoException);
  EXPECT_FALSE(result);
  archive.zip.Close(false);
  ASSERT_EQ(archive.Open(zip), kNoException);
  EXPECT_EQ(archive.Extract(1, &result), kNoException);  // a directory entry: true, and nothing through the link
  archive.zip.Close(false);
  EXPECT_EQ(ReadFileBytes(elsewhere / "victim.txt"), "precious");
  EXPECT_EQ(fs::status(elsewhere / "victim.txt").permissions(), static_cast<fs::perms>(0644));
  EXPECT_TRUE(fs::is_symlink(archive.Out() / "victim.txt"));
  elsewhere.Clear();
}

TEST(DiskFull, FailedWriteGivesFalseRemovesTheFileAndTheReaderGoesOn) {
  // A file-size limit makes writes beyond 4096 bytes fail, as a full disk
  // would, also for root.
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  zip.Add("big.bin", std::string(200000, 'b'));
  zip.Add("small.txt", "small");
  ASSERT_EQ(archive.Open(zip), kNoException);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limited = saved;
  limited.rlim_cur = 4096;
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  bool result = true;
  const int code = archive.Extract(0, &result);
  const DWORD writeError = archive.zip.GetLastFileError();
  bool second = false;
  const int secondCode = archive.Extract(1, &second);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(code, kNoException);
  EXPECT_FALSE(result);
  // The half-written file goes; the system's reason stays for the caller.
  EXPECT_FALSE(fs::exists(fs::symlink_status(archive.Out() / "big.bin")));
  EXPECT_EQ(writeError, static_cast<DWORD>(EFBIG));
  EXPECT_EQ(secondCode, kNoException);
  EXPECT_TRUE(second);
  EXPECT_EQ(RaisedCode([&] { archive.zip.Close(false); }), kNoException);
}

}  // namespace
}  // namespace corvane_test
