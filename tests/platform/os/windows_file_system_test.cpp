// What the Windows file system does with the platform layer's calls: names
// found and replaced by the system's own case rule, attributes that are the
// file system's, drive-letter paths, and the system's own error codes and
// texts. The POSIX facts of the same calls are in the other tests here.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/os/code_pages.h"
#include "platform/os/directory_tree.h"
#include "platform/os/file_system.h"
#include "platform/os/folder.h"
#include "platform/os/local_clock.h"
#include "platform/os/name_lookup.h"
#include "platform/os/read_only_file.h"
#include "platform/os/system_error_text.h"
#include "platform/os/target_file.h"
#include "platform/os/temp_folder.h"
#include "platform/os/text.h"
#include "tests/common/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using corvane_test::ReadFileBytes;
using corvane_test::TempDir;
using corvane_test::WriteFileBytes;

constexpr std::uint32_t kReadOnly = 0x01;
constexpr std::uint32_t kHidden = 0x02;
constexpr std::uint32_t kArchive = 0x20;
constexpr std::uint32_t kErrorAccessDenied = 5;
constexpr std::uint32_t kErrorFileNotFound = 2;

std::wstring In(const TempDir& dir, const std::wstring& name) { return os::FromPath(dir.path()) + L"\\" + name; }

// The names in the folder, as the file system keeps them.
std::vector<std::wstring> Names(const TempDir& dir) {
  std::vector<std::wstring> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename().wstring());
  return names;
}

bool Write(const std::wstring& path, const std::string& bytes) {
  os::TargetFile file;
  return file.Create(path) && file.Write(bytes.data(), bytes.size()) && file.Close();
}

TEST(WindowsFileSystem, TheTemporaryFolderIsADrivePathEndingInABackslash) {
  const std::wstring folder = os::TempFolderPath();
  ASSERT_GE(folder.size(), 3u);
  EXPECT_EQ(folder.substr(1, 2), L":\\") << os::ToUtf8(folder);
  EXPECT_EQ(folder.back(), L'\\');
  EXPECT_TRUE(os::IsDirectory(folder));
}

TEST(WindowsFileSystem, NamesAreTheSameByTheFileSystemsOwnRule) {
  TempDir dir;
  ASSERT_TRUE(Write(In(dir, L"Page.HTML"), "first"));
  // Another spelling opens the same file and keeps the name it has.
  ASSERT_TRUE(Write(In(dir, L"page.html"), "second"));
  ASSERT_TRUE(Write(In(dir, L"\u00C9t\u00E9.txt"), "e"));
  ASSERT_TRUE(Write(In(dir, L"\u00E9T\u00C9.TXT"), "E"));
  EXPECT_EQ(Names(dir), (std::vector<std::wstring>{L"Page.HTML", L"\u00C9t\u00E9.txt"}));
  EXPECT_EQ(ReadFileBytes(dir / "Page.HTML"), "second");
  // The look-ups leave the finding to the file system, trailing dots too;
  // names go in and come out as the bytes of text.h.
  const std::string folder = os::ToNativeName(os::FromPath(dir.path()));
  EXPECT_EQ(os::FindFileInFolder(folder, "PAGE.html"), std::optional<std::string>("PAGE.html"));
  EXPECT_EQ(os::FindFileInFolder(folder, "page.html."), std::optional<std::string>("page.html."));
  EXPECT_EQ(os::FindFileInFolder(folder, "\xC3\x89T\xC3\x89.txt"), std::optional<std::string>("\xC3\x89T\xC3\x89.txt"));
  os::FolderNames names;
  names.Use(os::FromPath(dir.path()));
  EXPECT_EQ(names.NameFor(L"PAGE.HTML"), L"PAGE.HTML");
  // A name met again by the rule waits for what was written under it before
  // (the file system would merge the two as they are written).
  EXPECT_EQ(names.NameIfNew(L"page.html. "), std::nullopt);
  EXPECT_EQ(names.NameIfNew(L"new.txt"), std::optional<std::wstring>(L"new.txt"));
  EXPECT_EQ(names.NameIfNew(L"NEW.TXT"), std::nullopt);
  os::ReadOnlyFile file;
  ASSERT_TRUE(file.Open(os::FromNativeName(os::FilePathAsFound(In(dir, L"PAGE.html")))));
  EXPECT_EQ(file.Length(), 6u);
  file.Close();
  // A file directly in the folder held open, never a link's target; the
  // folder held cannot be moved away meanwhile.
  const std::shared_ptr<const os::Folder> held = os::Folder::Open(folder);
  ASSERT_TRUE(held);
  EXPECT_TRUE(file.OpenInFolder(*held, "page.HTML"));
  EXPECT_LE(file.LinkCount(), 1u);  // one name (Wine counts none)
  file.Close();
  EXPECT_FALSE(file.OpenInFolder(*held, "missing.html"));
  EXPECT_FALSE(file.OpenInFolder(*held, "..\\page.html"));
  EXPECT_EQ(os::FindFileInFolder(*held, "PAGE.html"), std::optional<std::string>("PAGE.html"));

  dir.Clear();
}

TEST(WindowsFileSystem, LookUpsFindOnlyPlainFilesByPlainNames) {
  TempDir dir;
  const std::string folder = os::ToNativeName(os::FromPath(dir.path()));
  fs::create_directory(dir / "sub");
  WriteFileBytes(dir / "a.txt", "a");
  for (const char* name : {"sub", "a.txt:stream", "..\\a.txt", "sub/a.txt", "a*", "", "...", "missing"}) {
    EXPECT_EQ(os::FindFileInFolder(folder, name), std::nullopt) << name;
  }
  dir.Clear();
}

TEST(WindowsFileSystem, AttributesAreTheFileSystemsOwn) {
  TempDir dir;
  const std::wstring file = In(dir, L"f.txt");
  ASSERT_TRUE(Write(file, "x"));
  // Read-only and hidden: the file can no longer be replaced, as creating
  // over it refuses on Windows.
  for (const std::uint32_t attributes : {kReadOnly, kHidden, kReadOnly | kHidden | kArchive}) {
    ASSERT_TRUE(os::SetFileAttributes(file, attributes)) << attributes;
    EXPECT_EQ(fs::status(dir / "f.txt").permissions() & fs::perms::owner_write,
              (attributes & kReadOnly) ? fs::perms::none : fs::perms::owner_write);
    os::TargetFile target;
    EXPECT_FALSE(target.Create(file)) << attributes;
    EXPECT_EQ(os::LastSystemError(), kErrorAccessDenied);
    EXPECT_EQ(ReadFileBytes(dir / "f.txt"), "x");
  }
  // Bits that are no attribute of the file system (a Unix mode in the upper
  // half, the directory bit) are not set; no bits at all make it normal.
  EXPECT_TRUE(os::SetFileAttributes(file, 0x81A40010));
  EXPECT_TRUE(Write(file, "y"));
  EXPECT_EQ(ReadFileBytes(dir / "f.txt"), "y");
  // A file named as a directory is left alone.
  EXPECT_FALSE(os::SetFileAttributes(file + L"\\", kReadOnly));
  EXPECT_FALSE(os::SetFileAttributes(In(dir, L"missing"), kReadOnly));
  // The target's own attributes, set through its handle.
  {
    os::TargetFile target;
    ASSERT_TRUE(target.Create(In(dir, L"g.txt")));
    EXPECT_TRUE(target.SetAttributes(kReadOnly | kHidden));
    EXPECT_TRUE(target.Close());
  }
  os::TargetFile again;
  EXPECT_FALSE(again.Create(In(dir, L"g.txt")));
  // The tree goes whole, read-only and hidden content too.
  fs::create_directory(dir / "tree");
  ASSERT_TRUE(Write(In(dir, L"tree\\h.txt"), "h"));
  ASSERT_TRUE(os::SetFileAttributes(In(dir, L"tree\\h.txt"), kReadOnly | kHidden));
  ASSERT_TRUE(os::SetFileAttributes(In(dir, L"tree\\"), kReadOnly));
  EXPECT_EQ(os::RemoveTree(In(dir, L"tree\\")), os::RemoveTreeResult::kRemoved);
  EXPECT_EQ(os::RemoveTree(In(dir, L"tree")), os::RemoveTreeResult::kMissing);
  os::SetFileAttributes(file, 0);
  os::SetFileAttributes(In(dir, L"g.txt"), 0);
  dir.Clear();
}

TEST(WindowsFileSystem, RootsAndFilesAreNoTreeToRemove) {
  TempDir dir;
  WriteFileBytes(dir / "f.txt", "x");
  EXPECT_EQ(os::RemoveTree(In(dir, L"f.txt")), os::RemoveTreeResult::kFailed);
  for (const wchar_t* path : {L"C:\\", L"C:", L"Z:\\.", L"Z:\\.."}) {
    EXPECT_EQ(os::RemoveTree(path), os::RemoveTreeResult::kFailed) << os::ToUtf8(path);
  }
  EXPECT_TRUE(os::IsDirectory(L"C:\\"));
  dir.Clear();
}

// A held directory is removed while whatever serves its files still holds
// it. (Where it is now is what the system says of its handle: Windows names
// a moved directory by its new path, Wine by the one it was opened at, so a
// move is not tried here.)
TEST(WindowsFileSystem, HeldDirectoriesAreRemovedWhileTheyAreHeld) {
  TempDir dir;
  const std::wstring made = In(dir, L"ZQ2MB\\");
  ASSERT_EQ(os::CreateHeldDirectory(made), os::CreateDirectoryResult::kCreated);
  EXPECT_EQ(os::CreateHeldDirectory(made), os::CreateDirectoryResult::kExists);
  const std::shared_ptr<const os::Folder> serving = os::HeldDirectory(made);
  ASSERT_TRUE(serving);
  EXPECT_EQ(os::HeldDirectory(In(dir, L"ZQ2MB")), serving);
  EXPECT_FALSE(os::HeldDirectory(In(dir, L"other")));
  ASSERT_TRUE(Write(made + L"f.txt", "f"));
  EXPECT_EQ(os::FindFileInFolder(*serving, "F.TXT"), std::optional<std::string>("F.TXT"));
  EXPECT_EQ(os::RemoveTree(made), os::RemoveTreeResult::kRemoved);
  EXPECT_FALSE(os::HeldDirectory(made));
  EXPECT_FALSE(os::FindFileInFolder(*serving, "f.txt"));
}

TEST(WindowsFileSystem, ExclusiveDirectoriesAndTimes) {
  TempDir dir;
  const std::wstring made = In(dir, L"ZQ1MB\\");
  EXPECT_EQ(os::CreateDirectoryExclusive(made), os::CreateDirectoryResult::kCreated);
  EXPECT_EQ(os::CreateDirectoryExclusive(In(dir, L"zq1mb")), os::CreateDirectoryResult::kExists);
  EXPECT_EQ(os::CreateDirectoryExclusive(In(dir, L"missing\\deeper")), os::CreateDirectoryResult::kFailed);
  EXPECT_TRUE(os::PathExistsNoFollow(made));
  ASSERT_TRUE(Write(made + L"t.txt", "t"));
  EXPECT_TRUE(os::SetFileTimes(made + L"t.txt", 315532800));  // 1980-01-01 00:00:00 UTC
  EXPECT_EQ(corvane_test::LastWriteSeconds(dir / "ZQ1MB" / "t.txt"), 315532800);
  EXPECT_EQ(os::RemoveTree(made), os::RemoveTreeResult::kRemoved);
}

TEST(WindowsFileSystem, FailuresCarryTheSystemsCodesAndTexts) {
  TempDir dir;
  os::ReadOnlyFile file;
  EXPECT_FALSE(file.Open(os::FromPath(dir.path())));
  EXPECT_EQ(os::LastSystemError(), kErrorAccessDenied);
  EXPECT_FALSE(file.Open(In(dir, L"missing.mvk")));
  EXPECT_EQ(os::LastSystemError(), kErrorFileNotFound);
  EXPECT_FALSE(file.Open(L"NUL"));  // a device: nothing with a length
  const std::wstring text = os::SystemErrorText(kErrorFileNotFound);
  EXPECT_FALSE(text.empty());
  EXPECT_NE(text.back(), L'\n');
  EXPECT_EQ(text.find(L"Unknown error"), std::wstring::npos) << os::ToUtf8(text);
}

TEST(WindowsFileSystem, CodePagesAreTheSystemsConversions) {
  const os::CodePages before = os::UserCodePages();
  os::SetUserCodePages({437, 1252});
  EXPECT_EQ(os::OemToAnsi("\x81"
                          "ber \x94l"),
            "\xFC"
            "ber \xF6l");
  EXPECT_EQ(os::AnsiToWide("\x80 \xE9"), L"\u20AC \u00E9");
  os::SetUserCodePages({932, 932});
  EXPECT_EQ(os::AnsiToWide("\x93\xFA\x96\x7B"), L"\u65E5\u672C");
  EXPECT_EQ(os::OemToAnsi("\x93\xFA"), "\x93\xFA");
  os::SetUserCodePages({1, 2});  // no such pages
  EXPECT_EQ(os::UserCodePages(), (os::CodePages{437, 1252}));
  os::SetUserCodePages(before);
}

TEST(WindowsFileSystem, LocalTimeIsTheSystemsClock) {
  const std::int64_t now = os::CalendarTimeSeconds();
  EXPECT_GT(now, 1700000000);
  const os::LocalTime a = os::ReadLocalTime();
  const os::LocalTime b = os::LocalTimeAt(os::CalendarTimeSeconds());
  EXPECT_EQ(a.nYear, b.nYear);
  EXPECT_EQ(a.nMonth, b.nMonth);
}

}  // namespace
