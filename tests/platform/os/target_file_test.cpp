/*
 * Writes files the way an extracting program does: create or empty the file, write, set time and
 * attributes, close. The tests then read the disk back, and check that a refused target is left as
 * it was. Attributes can also be set by path, where they come down to the write permission of the
 * file.
 */
#include "platform/os/target_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/os/file_system.h"
#include "tests/common/temp_dir.h"

namespace os {
namespace {

namespace fs = std::filesystem;
using corvane_test::ReadFileBytes;
using corvane_test::TempDir;
using corvane_test::WriteFileBytes;

std::wstring W(const fs::path& p) { return p.wstring(); }

TEST(TargetFile, CreatesOrEmptiesAWritableFile) {
  TempDir dir;
  TargetFile file;
  ASSERT_TRUE(file.Create(W(dir / "a.txt")));
  EXPECT_TRUE(file.Write("hello", 5));
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(ReadFileBytes(dir / "a.txt"), "hello");
  // The same object serves again after Close. "x" replaces all of "hello", so the old content is
  // cut off and not just overwritten from the start.
  ASSERT_TRUE(file.Create(W(dir / "a.txt")));
  EXPECT_TRUE(file.Write("x", 1));
  EXPECT_TRUE(file.SetTimes(315532800));
  // 0x21 contains the read-only bit 0x01, which clears the write permission of owner, group and
  // others, as the 0222 mask checks below.
  EXPECT_TRUE(file.SetAttributes(0x21));
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(ReadFileBytes(dir / "a.txt"), "x");
  struct stat st {};
  ASSERT_EQ(::stat((dir / "a.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0222, 0u);
  // The number comes back unchanged, so SetTimes takes Unix seconds, and closing the file does not
  // touch the time again.
  EXPECT_EQ(st.st_mtime, 315532800);
  dir.Clear();
}

TEST(TargetFile, RefusesWhatWindowsWouldNotReplaceAndNeverFollowsALink) {
  TempDir dir;
  WriteFileBytes(dir / "ro.txt", "keep");
  ::chmod((dir / "ro.txt").c_str(), 0444);
  fs::create_directory(dir / "folder");
  WriteFileBytes(dir / "target.txt", "keep");
  fs::create_symlink(dir / "target.txt", dir / "link");
  fs::create_symlink(dir / "nowhere", dir / "dangling");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0666), 0);
  // A plain open of a pipe for writing waits for a reader, so its refusal has to come without one.
  // "missing/x.txt" fails because the parent folder is not created.
  for (const char* name : {"ro.txt", "folder", "link", "dangling", "pipe", "missing/x.txt", "folder/"}) {
    TargetFile file;
    EXPECT_FALSE(file.Create(W(dir / name))) << name;
  }
  EXPECT_EQ(ReadFileBytes(dir / "ro.txt"), "keep");
  EXPECT_EQ(ReadFileBytes(dir / "target.txt"), "keep");
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  dir.Clear();
}

TEST(FileSystem, AttributesByPath) {
  TempDir dir;
  WriteFileBytes(dir / "f.txt", "f");
  fs::create_directory(dir / "d");
  fs::create_symlink(dir / "f.txt", dir / "link");
  EXPECT_TRUE(SetFileAttributes(W(dir / "f.txt"), 0x01));
  EXPECT_EQ(fs::status(dir / "f.txt").permissions() & fs::perms::owner_write, fs::perms::none);
  // 0x20 lacks the read-only bit, so the owner may write again.
  EXPECT_TRUE(SetFileAttributes(W(dir / "f.txt"), 0x20));
  EXPECT_NE(fs::status(dir / "f.txt").permissions() & fs::perms::owner_write, fs::perms::none);
  // 0x11 has the read-only bit, yet the call succeeds and the directory stays writable.
  EXPECT_TRUE(SetFileAttributes(W(dir / "d") + L"/", 0x11));
  EXPECT_NE(fs::status(dir / "d").permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_FALSE(SetFileAttributes(W(dir / "link"), 0x01));
  EXPECT_FALSE(SetFileAttributes(W(dir / "missing"), 0x20));
  EXPECT_TRUE(IsDirectory(W(dir / "d")));
  EXPECT_FALSE(IsDirectory(W(dir / "f.txt")));
  EXPECT_TRUE(CreateDirectory(W(dir / "e")));
  // An existing directory counts as a failure here, not as work already done.
  EXPECT_FALSE(CreateDirectory(W(dir / "e")));
  dir.Clear();
}

}  // namespace
}  // namespace os
