/*
 * Exercises TempDir on the real file system: listing and clearing first, then the failure raised
 * for leftovers.
 */
#include "tests/common/temp_dir.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace corvane_test {
namespace {

TEST(TempDir, StartsEmptyAndListsWhatIsInside) {
  TempDir dir;
  EXPECT_TRUE(dir.Entries().empty());
  WriteFileBytes(dir / "a.txt", "abc");
  EXPECT_EQ(ReadFileBytes(dir / "a.txt"), "abc");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.txt"});
  dir.Clear();
  EXPECT_TRUE(dir.Entries().empty());
}

TEST(TempDir, LeftoversFailTheTestEvenWhenReadOnly) {
  std::filesystem::path where;
  // The inner block ends the object's life inside the macro, so the destructor's failure is caught
  // there; the path is copied out first for the check afterwards.
  EXPECT_NONFATAL_FAILURE(
      {
        TempDir dir;
        where = dir.path();
        std::filesystem::create_directory(dir / "ro");
        WriteFileBytes(dir / "ro" / "f", "x");
        ::chmod((dir / "ro" / "f").c_str(), 0444);
        ::chmod((dir / "ro").c_str(), 0555);
      },
      "left files behind");
  EXPECT_FALSE(std::filesystem::exists(where));
}

}  // namespace
}  // namespace corvane_test
