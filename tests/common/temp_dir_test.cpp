/*
 * Covers both ends of a temporary folder's life: one that is emptied in time, and one whose
 * leftovers must fail the test and still be removed.
 */
#include "tests/common/temp_dir.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace corvane_test {
namespace {

TEST(TempDir, StartsEmptyAndListsWhatIsInside) {
  TempDir dir;
  EXPECT_TRUE(dir.Entries().empty());
  WriteFileBytes(dir / "a.txt", "abc");
  EXPECT_EQ(ReadFileBytes(dir / "a.txt"), "abc");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.txt"});
  // Without this the destructor would report a.txt and fail the test.
  dir.Clear();
  EXPECT_TRUE(dir.Entries().empty());
}

TEST(TempDir, LeftoversFailTheTestEvenWhenReadOnly) {
  std::filesystem::path where;
  // The folder's destructor runs at the end of the inner block, so the macro catches its failure
  // and expects it. The path is kept outside for the check below.
  EXPECT_NONFATAL_FAILURE(
      {
        TempDir dir;
        where = dir.path();
        std::filesystem::create_directory(dir / "ro");
        WriteFileBytes(dir / "ro" / "f", "x");
        // Read-only: on Windows the attribute, on Linux no write bit.
        const auto readOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec;
        std::filesystem::permissions(dir / "ro" / "f", std::filesystem::perms::owner_read,
                                     std::filesystem::perm_options::replace);
        std::filesystem::permissions(dir / "ro", readOnly, std::filesystem::perm_options::replace);
      },
      "left files behind");
  // For an ordinary user, "f" can't be removed while "ro" lacks its write bit, so this shows that
  // the permissions were restored first.
  EXPECT_FALSE(std::filesystem::exists(where));
}

}  // namespace
}  // namespace corvane_test
