/*
 * Creates directories that must be new and private, and tests for existence without following
 * links. Each test works in its own temporary folder and compares the returned result with what
 * the disk then holds. A taken name, even a dangling link, has to be told apart from a creation
 * that failed for another reason.
 */
#include "platform/os/directory_tree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/os/text.h"
#include "tests/common/scoped_env.h"
#include "tests/common/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::wstring Wide(const fs::path& path) { return os::FromUtf8(path.string()); }

TEST(CreateDirectoryExclusive, MakesAPrivateDirectory) {
  corvane_test::TempDir dir;
  // With no mask, the mode checked below can come only from the function itself. The mask belongs
  // to the whole process, so the old one is put back right after the call.
  const mode_t oldMask = ::umask(0);
  EXPECT_EQ(os::CreateDirectoryExclusive(Wide(dir / "new") + L"/"), os::CreateDirectoryResult::kCreated);
  ::umask(oldMask);
  struct stat st = {};
  ASSERT_EQ(::lstat((dir / "new").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  // 07777 also covers the set-id and sticky bits, so none of these may be set either.
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  fs::remove(dir / "new");
}

TEST(CreateDirectoryExclusive, NeverUsesWhatExists) {
  corvane_test::TempDir dir;
  fs::create_directory(dir / "directory");
  corvane_test::WriteFileBytes(dir / "file", "x");
  fs::create_directory_symlink(dir / "directory", dir / "link");
  fs::create_directory_symlink(dir / "nowhere", dir / "dangling");
  for (const char* name : {"directory", "file", "link", "dangling"}) {
    EXPECT_EQ(os::CreateDirectoryExclusive(Wide(dir / name)), os::CreateDirectoryResult::kExists) << name;
    EXPECT_TRUE(os::PathExistsNoFollow(Wide(dir / name))) << name;
  }
  EXPECT_FALSE(fs::exists(dir / "nowhere")) << "a dangling link's target must not be created";
  // With a trailing slash the system would resolve the link and find nothing, so the slash has to
  // go before the look-up.
  EXPECT_TRUE(os::PathExistsNoFollow(Wide(dir / "dangling") + L"/"));
  // A missing parent is a failure, not kExists, and the parent is not created on the way.
  EXPECT_EQ(os::CreateDirectoryExclusive(Wide(dir / "missing" / "child")), os::CreateDirectoryResult::kFailed);
  EXPECT_FALSE(os::PathExistsNoFollow(Wide(dir / "missing")));
  dir.Clear();
}

}  // namespace
