// Entries extracted as the Windows file system of the package's author
// stores them: a name that is the same by its rule (letter case, trailing
// dots and blanks) is one file, which keeps the name it was written with
// first, and the read-only and directory rules apply to it as to the exact
// name.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "platform/os/text.h"
#include "tests/package/zip_test_support.h"

namespace corvane_test {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kFile = kAttrArchive;
constexpr std::uint32_t kReadOnlyFile = kAttrArchive | kAttrReadOnly;
constexpr std::uint32_t kHiddenFile = kAttrArchive | 0x02 | 0x04;  // hidden and system
constexpr std::uint32_t kDirectory = kAttrDirectory;

struct Entry {
  std::string name;
  std::uint32_t attributes;
  std::string data;
  bool extracted;  // what ExtractEntry returns
};

struct NamesCase {
  const char* why;
  std::vector<Entry> entries;
  // Everything in the extraction directory afterwards: a file's content,
  // or "/" for a directory.
  std::map<std::string, std::string> disk;
};

const NamesCase kCases[] = {
    {"letter case makes no second file; the later content, the first name",
     {{"Logo.gif", kFile, "first", true}, {"LOGO.GIF", kFile, "second", true}},
     {{"Logo.gif", "second"}}},
    {"folders do not count either",
     {{"img/logo.gif", kFile, "first", true}, {"other/LOGO.gif", kFile, "second", true}},
     {{"logo.gif", "second"}}},
    {"a read-only file is not replaced by a name of another case",
     {{"A.txt", kReadOnlyFile, "first", true}, {"x/a.txt", kFile, "second", false}},
     {{"A.txt", "first"}}},
    {"trailing dots and blanks go",
     {{"page.html.", kFile, "page", true}, {"notes.txt . ", kFile, "notes", true}},
     {{"page.html", "page"}, {"notes.txt", "notes"}}},
    {"a trailing dot meets the name without it",
     {{"a.txt", kFile, "first", true}, {"A.TXT.", kFile, "second", true}},
     {{"a.txt", "second"}}},
    {"directory entries of the directory itself change nothing",
     {{"./", kDirectory, "", true}, {"a/./", kDirectory, "", true}, {"index.html", kFile, "page", true}},
     {{"index.html", "page"}}},
    {"a file cannot replace a directory of another case",
     {{"Images/", kDirectory, "", true}, {"images", kFile, "x", false}},
     {{"Images", "/"}}},
    {"a directory entry leaves a file of another case alone",
     {{"images", kFile, "x", true}, {"sub/IMAGES/", kDirectory, "", true}},
     {{"images", "x"}}},
    {"two directory entries make one directory",
     {{"Docs/", kDirectory, "", true}, {"a/DOCS./", kDirectory, "", true}},
     {{"Docs", "/"}}},
    {"Latin-1, Greek and Cyrillic letters fold",
     {{"caf\xC3\xA9.txt", kFile, "1", true},
      {"CAF\xC3\x89.TXT", kFile, "2", true},
      {"\xCF\x86\xCF\x89\xCF\x84\xCE\xBF.gif", kFile, "3", true},   // φωτο
      {"\xCE\xA6\xCE\xA9\xCE\xA4\xCE\x9F.GIF", kFile, "4", true},   // ΦΩΤΟ
      {"\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE.png", kFile, "5", true},   // фото
      {"\xD0\xA4\xD0\x9E\xD0\xA2\xD0\x9E.PNG", kFile, "6", true}},  // ФОТО
     {{"caf\xC3\xA9.txt", "2"},
      {"\xCF\x86\xCF\x89\xCF\x84\xCE\xBF.gif", "4"},
      {"\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE.png", "6"}}},
    {"sharp s is not ss, and look-alikes stay apart",
     {{"stra\xC3\x9F"
       "e.txt",
       kFile, "1", true},
      {"STRASSE.TXT", kFile, "2", true},
      {"\xD0\xB0.txt", kFile, "3", true},  // Cyrillic a
      {"a.txt", kFile, "4", true}},
     {{"stra\xC3\x9F"
       "e.txt",
       "1"},
      {"STRASSE.TXT", "2"},
      {"\xD0\xB0.txt", "3"},
      {"a.txt", "4"}}},
    {"characters Windows refuses in a name are kept as they are",
     {{"what?.txt", kFile, "1", true}, {"a*b<c>d|e\"f.txt", kFile, "2", true}},
     {{"what?.txt", "1"}, {"a*b<c>d|e\"f.txt", "2"}}},
    {"hidden and system attributes are not kept: a later entry is written",
     {{"secret.txt", kHiddenFile, "first", true}, {"SECRET.txt", kFile, "second", true}},
     {{"secret.txt", "second"}}},
};

std::map<std::string, std::string> Disk(const fs::path& folder) {
  std::map<std::string, std::string> disk;
  for (const fs::directory_entry& item : fs::directory_iterator(folder)) {
    const std::string name = item.path().filename().string();
    disk[name] = item.is_directory() ? "/" : ReadFileBytes(item.path());
  }
  return disk;
}

TEST(WindowsNames, EntriesAreStoredAsOnTheirAuthorsFileSystem) {
  EncodingSwitch utf8(1);
  for (const NamesCase& c : kCases) {
    SCOPED_TRACE(c.why);
    TempDir dir;
    ArchiveOnDisk archive(dir);
    ZipWriter zip;
    for (const Entry& entry : c.entries) {
      zip.Add(entry.name, entry.data, entry.attributes == kDirectory ? kStored : kDeflated).externalAttributes =
          entry.attributes;
    }
    ASSERT_EQ(archive.Open(zip), kNoException);
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
      bool result = !c.entries[i].extracted;
      EXPECT_EQ(archive.Extract(static_cast<WORD>(i), &result), kNoException) << i;
      EXPECT_EQ(result, c.entries[i].extracted) << "entry " << i << " " << c.entries[i].name;
      if (!result) break;  // as the viewer stops
    }
    EXPECT_EQ(Disk(archive.Out()), c.disk);
  }
}

// The directory may hold files before the first entry (the reader is also
// used on a directory of the user's): they count as well, and a link among
// them is never written through.
TEST(WindowsNames, NamesAlreadyInTheDirectoryCount) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  WriteFileBytes(archive.Out() / "Index.HTML", "old");
  WriteFileBytes(dir / "outside.txt", "outside");
  fs::create_symlink("../outside.txt", archive.Out() / "Link.txt");
  ZipWriter zip;
  zip.Add("index.html", "new");
  zip.Add("link.TXT", "through the link");
  ASSERT_EQ(archive.Open(zip), kNoException);
  bool result = false;
  EXPECT_EQ(archive.Extract(0, &result), kNoException);
  EXPECT_TRUE(result);
  EXPECT_EQ(archive.Extract(1, &result), kNoException);
  EXPECT_FALSE(result);
  EXPECT_EQ(ReadFileBytes(archive.Out() / "Index.HTML"), "new");
  EXPECT_EQ(ReadFileBytes(dir / "outside.txt"), "outside");
  EXPECT_TRUE(fs::is_symlink(archive.Out() / "Link.txt"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(archive.Out() / "link.TXT")));
  EXPECT_FALSE(fs::exists(archive.Out() / "index.html"));
}

// A file of the first name that is gone by the time of the later entry
// does not hold the later entry's name back.
TEST(WindowsNames, AFileRemovedMeanwhileLeavesItsNameFree) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  zip.Add("Logo.gif", "first");
  zip.Add("LOGO.GIF", "second");
  ASSERT_EQ(archive.Open(zip), kNoException);
  bool result = false;
  EXPECT_EQ(archive.Extract(0, &result), kNoException);
  fs::remove(archive.Out() / "Logo.gif");
  EXPECT_EQ(archive.Extract(1, &result), kNoException);
  EXPECT_TRUE(result);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"out", "out/LOGO.GIF", "package.zip"}));
}

}  // namespace
}  // namespace corvane_test
