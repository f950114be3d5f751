#include "platform/os/directory_tree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/os/text.h"
#include "tests/common/case_name.h"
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

// A directory made to be held: private, and the descriptor that stands for
// it is the directory at its path until it is removed.
TEST(CreateHeldDirectory, HoldsWhatItMakesUntilItIsRemoved) {
  corvane_test::TempDir dir;
  const std::wstring path = Wide(dir / "held");
  ASSERT_EQ(os::CreateHeldDirectory(path + L"/"), os::CreateDirectoryResult::kCreated);
  struct stat atPath = {};
  ASSERT_EQ(::lstat((dir / "held").c_str(), &atPath), 0);
  EXPECT_EQ(atPath.st_mode & 07777, 0700u);
  const std::shared_ptr<const os::Folder> held = os::HeldDirectory(path + L"/");
  ASSERT_TRUE(held);
  EXPECT_EQ(os::HeldDirectory(path), held);
  struct stat heldStat = {};
  ASSERT_EQ(::fstat(held->Descriptor(), &heldStat), 0);
  EXPECT_EQ(heldStat.st_ino, atPath.st_ino);
  EXPECT_FALSE(os::HeldDirectory(Wide(dir.path())));

  // What exists is never held, nor made.
  EXPECT_EQ(os::CreateHeldDirectory(path), os::CreateDirectoryResult::kExists);
  fs::create_directory_symlink(dir / "held", dir / "link");
  EXPECT_EQ(os::CreateHeldDirectory(Wide(dir / "link")), os::CreateDirectoryResult::kExists);
  EXPECT_FALSE(os::HeldDirectory(Wide(dir / "link")));
  EXPECT_EQ(os::CreateHeldDirectory(Wide(dir / "missing" / "child")), os::CreateDirectoryResult::kFailed);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(os::HeldDirectory(Wide(dir / "missing" / "child")));

  corvane_test::WriteFileBytes(dir / "held" / "file", "x");
  EXPECT_EQ(os::RemoveTree(path), os::RemoveTreeResult::kRemoved);
  EXPECT_FALSE(os::HeldDirectory(path));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"link"});
  dir.Clear();
}

// Another program of the user's moves the directory away and puts a link
// at its name, or in place of a folder above it, to a folder of the user's
// that has the same names in it. The removal finds the directory where it
// went and removes it; the link and what it leads to stay as they were.
struct SwapCase {
  const char* label;
  const char* moved;  // what is moved away, relative to the test's folder
};

class HeldDirectorySwapTest : public ::testing::TestWithParam<SwapCase> {};

TEST_P(HeldDirectorySwapTest, RemovalTakesTheMovedDirectoryAndLeavesTheLinkAlone) {
  corvane_test::TempDir dir;
  fs::create_directories(dir / "tmp");
  const fs::path made = dir / "tmp" / "ZQ1MB";
  ASSERT_EQ(os::CreateHeldDirectory(Wide(made) + L"/"), os::CreateDirectoryResult::kCreated);
  fs::create_directory(made / "folder");
  corvane_test::WriteFileBytes(made / "folder" / "inner.txt", "package");
  corvane_test::WriteFileBytes(made / "page.html", "package");
  // The user's own folder, shaped as the one it stands in for.
  const fs::path moved = dir / GetParam().moved;
  const fs::path users = dir / "users";
  const fs::path usersCopy = (users / fs::relative(made, moved)).lexically_normal();
  fs::create_directories(usersCopy);
  corvane_test::WriteFileBytes(usersCopy / "page.html", "the user's");
  fs::rename(moved, dir / "moved");
  fs::create_directory_symlink(users, moved);

  EXPECT_EQ(os::RemoveTree(Wide(made)), os::RemoveTreeResult::kRemoved);
  EXPECT_FALSE(fs::exists((dir / "moved" / fs::relative(made, moved)).lexically_normal()));
  EXPECT_TRUE(fs::is_symlink(moved));
  EXPECT_EQ(corvane_test::ReadFileBytes(usersCopy / "page.html"), "the user's");
  EXPECT_FALSE(os::HeldDirectory(Wide(made)));
  dir.Clear();
}

INSTANTIATE_TEST_SUITE_P(Swaps, HeldDirectorySwapTest,
                         ::testing::Values(SwapCase{"Directory", "tmp/ZQ1MB"}, SwapCase{"FolderAbove", "tmp"}),
                         corvane_test::CaseName{});

TEST(CreateHeldDirectory, RemovedBySomethingElseIsMissing) {
  corvane_test::TempDir dir;
  const fs::path made = dir / "ZQ1MB";
  ASSERT_EQ(os::CreateHeldDirectory(Wide(made)), os::CreateDirectoryResult::kCreated);
  fs::remove(made);
  EXPECT_EQ(os::RemoveTree(Wide(made)), os::RemoveTreeResult::kMissing);
  EXPECT_FALSE(os::HeldDirectory(Wide(made)));
}

}  // namespace
