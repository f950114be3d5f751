/*
 * Checks how a private directory for extracted files is made under a temporary folder and how such
 * a tree is deleted again. Creation takes names from a namer until one is free. The namer gets
 * fixed inputs here, so a test can work out the same names beforehand and occupy them. Deletion is
 * tried on read-only trees, links, missing paths and paths that must be refused. Each test works
 * inside its own temporary directory, and what lies beside the tree must survive.
 */
#include "package/extraction_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/os/text.h"
#include "tests/common/scoped_env.h"
#include "tests/common/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::wstring Wide(const fs::path& path) { return os::FromUtf8(path.string()); }
fs::path Native(const std::wstring& path) { return os::ToUtf8(path); }

// The same folder, clock time and number give the same series of names each time. The slash is
// added because the namer puts its name directly behind the folder text.
qk_std::TempNameInputs FixedInputs(const fs::path& folder) { return {Wide(folder) + L"/", {2024, 3, 7, 9, 5, 2}, 1}; }

// The n-th name (from 0) that a namer with FixedInputs makes, with "MB".
fs::path Candidate(const fs::path& folder, int n) {
  // Starts a new namer on each call, so asking for a candidate does not use up a name of the namer
  // under test.
  qk_std::TempDirectoryNamer namer(FixedInputs(folder));
  std::wstring name;
  for (int i = 0; i <= n; ++i) name = namer.Next();
  return Native(name + L"MB");
}

// Uses lstat so that a link is reported as a link and not as its target. A path that cannot be
// examined gives 0, which is no file type.
mode_t ModeOf(const fs::path& path) {
  struct stat st = {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

TEST(CreateExtractionDirectory, MakesAFreshPrivateDirectory) {
  corvane_test::TempDir tmp;
  qk_std::TempDirectoryNamer namer(FixedInputs(tmp.path()));
  const pkg::ExtractionDirectory made = pkg::CreateExtractionDirectory(namer);
  ASSERT_TRUE(made.Created());
  // The name is "ZQ", the time 2024-03-07 09:05:02 as 20240307090502, the drawn number 41 and
  // "MB". The result ends in a slash, ready for a file name.
  EXPECT_EQ(made.strDirectory, Wide(tmp.path()) + L"/ZQ2024030709050241MB/");
  EXPECT_EQ(made.strLastCandidate, made.strDirectory);
  EXPECT_TRUE(S_ISDIR(ModeOf(Candidate(tmp.path(), 0))));
  // The mask keeps the set-id and sticky bits in the comparison, so the mode must be exactly 0700:
  // the owner alone.
  EXPECT_EQ(ModeOf(Candidate(tmp.path(), 0)) & 07777, 0700u);
  EXPECT_EQ(pkg::RemoveDirectoryTree(made.strDirectory), S_OK);
}

TEST(CreateExtractionDirectory, PassesOverWhatExists) {
  corvane_test::TempDir tmp;
  // Another run's directory at the first name, a planted link at the second.
  fs::create_directory(Candidate(tmp.path(), 0));
  corvane_test::WriteFileBytes(Candidate(tmp.path(), 0) / "theirs.txt", "other run");
  fs::create_directory(tmp / "victim");
  // The link leads to an existing empty directory. Taking it as the extraction directory would put
  // the files into "victim".
  fs::create_directory_symlink(tmp / "victim", Candidate(tmp.path(), 1));

  qk_std::TempDirectoryNamer namer(FixedInputs(tmp.path()));
  const pkg::ExtractionDirectory made = pkg::CreateExtractionDirectory(namer);
  ASSERT_TRUE(made.Created());
  // Two names are taken, so the third, number 2 counted from 0, is used.
  EXPECT_EQ(Native(made.strDirectory), Candidate(tmp.path(), 2).string() + "/");
  EXPECT_EQ(corvane_test::ReadFileBytes(Candidate(tmp.path(), 0) / "theirs.txt"), "other run");
  // Nothing was created through the link, and the check below shows that the link itself was not
  // replaced.
  EXPECT_TRUE(fs::is_empty(tmp / "victim"));
  EXPECT_TRUE(fs::is_symlink(Candidate(tmp.path(), 1)));

  EXPECT_EQ(pkg::RemoveDirectoryTree(made.strDirectory), S_OK);
  tmp.Clear();
}

// The first `count` names a namer with FixedInputs makes, with "MB": what
// runs started within the same second before this one have taken.
std::vector<fs::path> Candidates(const fs::path& folder, int count) {
  // Draws all names from one namer, where calling Candidate for each would start the series again
  // every time.
  qk_std::TempDirectoryNamer namer(FixedInputs(folder));
  std::vector<fs::path> names;
  for (int i = 0; i < count; ++i) names.push_back(Native(namer.Next() + L"MB"));
  return names;
}

// Runs started within one second share the clock's part of the name; the
// number is drawn until one is free, however many runs came before.
TEST(CreateExtractionDirectory, FindsAFreeNameAfterManyRunsInOneSecond) {
  corvane_test::TempDir tmp;
  const std::vector<fs::path> taken = Candidates(tmp.path(), 200);
  for (const fs::path& name : taken) fs::create_directory(name);

  qk_std::TempDirectoryNamer namer(FixedInputs(tmp.path()));
  const pkg::ExtractionDirectory made = pkg::CreateExtractionDirectory(namer);
  ASSERT_TRUE(made.Created());
  // Names 0 to 199 are occupied, so number 200 is the first free one. The fixed inputs make this
  // hold in every run.
  EXPECT_EQ(Native(made.strDirectory), Candidate(tmp.path(), 200).string() + "/");
  EXPECT_EQ(pkg::RemoveDirectoryTree(made.strDirectory), S_OK);
  tmp.Clear();
}

// A missing parent folder fails for every name, so trying further ones would not end. Creation
// must tell this from a name that is taken.
TEST(CreateExtractionDirectory, StopsAtOnceWhenTheTemporaryFolderIsMissing) {
  corvane_test::TempDir tmp;
  const fs::path missing = tmp / "missing";
  qk_std::TempDirectoryNamer namer(FixedInputs(missing));
  const pkg::ExtractionDirectory made = pkg::CreateExtractionDirectory(namer);
  EXPECT_FALSE(made.Created());
  // The name that was tried is reported even on failure, in the same form with a slash at the end.
  EXPECT_EQ(Native(made.strLastCandidate), Candidate(missing, 0).string() + "/");
  // Only one name was used: the namer's next one is the second.
  EXPECT_EQ(Native(namer.Next() + L"MB"), Candidate(missing, 1));

  // The call without a namer finds the temporary folder itself, so the variable leads it to the
  // missing one.
  corvane_test::ScopedEnv tmpdir("TMPDIR", missing.c_str());
  const pkg::ExtractionDirectory fromSystem = pkg::CreateExtractionDirectory();
  EXPECT_FALSE(fromSystem.Created());
  // Searching backwards from position 0 can match only at the start, so this tests the prefix. The
  // rest of the name depends on the real clock.
  EXPECT_EQ(fromSystem.strLastCandidate.rfind(Wide(missing) + L"/ZQ", 0), 0u);
  // The missing temporary folder must not be created on the way either.
  EXPECT_TRUE(tmp.Entries().empty());
}

TEST(RemoveDirectoryTree, DeletesReadOnlyTrees) {
  corvane_test::TempDir tmp;
  const fs::path root = tmp / "tree";
  fs::create_directories(root / "sub" / "deeper");
  corvane_test::WriteFileBytes(root / "a.txt", "a");
  corvane_test::WriteFileBytes(root / "sub" / "b.txt", "b");
  corvane_test::WriteFileBytes(root / "sub" / "deeper" / "c.txt", "c");
  fs::create_directory(root / "locked");
  // Written before the modes change: once "locked" has mode 0, its owner can no longer reach a
  // file in it.
  corvane_test::WriteFileBytes(root / "locked" / "d.txt", "d");
  ::chmod((root / "a.txt").c_str(), 0444);
  ::chmod((root / "sub" / "deeper" / "c.txt").c_str(), 0444);
  ::chmod((root / "sub" / "deeper").c_str(), 0555);
  ::chmod((root / "sub").c_str(), 0555);
  ::chmod((root / "locked").c_str(), 0);  // not even readable
  ::chmod(root.c_str(), 0555);

  // Deleting a file needs write permission on its directory, and listing needs read permission.
  // The modes above withhold these at each level, so removal has to restore them on its way down.
  EXPECT_EQ(pkg::RemoveDirectoryTree(Wide(root) + L"/"), S_OK);
  EXPECT_TRUE(tmp.Entries().empty());
}

TEST(RemoveDirectoryTree, MissingDirectoryIsSuccess) {
  corvane_test::TempDir tmp;
  corvane_test::WriteFileBytes(tmp / "file", "x");
  // The paths are missing in three ways: the last component, a parent as well, and a path that
  // continues below a regular file, for which the system reports a different error.
  for (const fs::path& path : {tmp / "missing", tmp / "missing" / "deeper", tmp / "file" / "below"}) {
    EXPECT_EQ(pkg::RemoveDirectoryTree(Wide(path)), S_OK) << path;
    EXPECT_EQ(pkg::RemoveDirectoryTree(Wide(path) + L"/"), S_OK) << path;
  }
  EXPECT_EQ(corvane_test::ReadFileBytes(tmp / "file"), "x");
  tmp.Clear();
}

TEST(RemoveDirectoryTree, RemovesLinksInsideNotTheirTargets) {
  corvane_test::TempDir tmp;
  fs::create_directory(tmp / "victim");
  corvane_test::WriteFileBytes(tmp / "victim" / "precious.txt", "keep");
  corvane_test::WriteFileBytes(tmp / "victim.txt", "keep too");
  const fs::path root = tmp / "tree";
  fs::create_directory(root);
  fs::create_directory_symlink(tmp / "victim", root / "to-directory");
  fs::create_symlink(tmp / "victim.txt", root / "to-file");
  // The target does not exist. Removal has to delete the link without following it, or it would
  // take it for a missing file and fail on the directory.
  fs::create_symlink(tmp / "gone", root / "dangling");

  EXPECT_EQ(pkg::RemoveDirectoryTree(Wide(root)), S_OK);
  // symlink_status does not follow links, so a link left at this path would count as existing.
  EXPECT_FALSE(fs::exists(fs::symlink_status(root)));
  EXPECT_EQ(corvane_test::ReadFileBytes(tmp / "victim" / "precious.txt"), "keep");
  EXPECT_EQ(corvane_test::ReadFileBytes(tmp / "victim.txt"), "keep too");
  tmp.Clear();
}

TEST(RemoveDirectoryTree, LeavesALinkOrFileGivenAsTheDirectoryAlone) {
  corvane_test::TempDir tmp;
  fs::create_directory(tmp / "victim");
  corvane_test::WriteFileBytes(tmp / "victim" / "precious.txt", "keep");
  fs::create_directory_symlink(tmp / "victim", tmp / "link");
  corvane_test::WriteFileBytes(tmp / "file", "keep");
  fs::create_directory(tmp / "sub");
  // A trailing slash makes the system follow a link, so "link/" and "link//" would otherwise reach
  // "victim". "sub/.." is the test's own directory and "sub/." is "sub" under a name that cannot
  // be removed.
  for (const std::wstring& path : {Wide(tmp / "link"), Wide(tmp / "link") + L"/", Wide(tmp / "link") + L"//",
                                   Wide(tmp / "file"), Wide(tmp / "sub") + L"/..", Wide(tmp / "sub") + L"/."}) {
    // These paths exist but are refused, unlike missing ones, which count as success.
    EXPECT_EQ(pkg::RemoveDirectoryTree(path), E_FAIL) << Native(path);
  }
  EXPECT_TRUE(fs::is_symlink(tmp / "link"));
  EXPECT_EQ(corvane_test::ReadFileBytes(tmp / "victim" / "precious.txt"), "keep");
  EXPECT_EQ(corvane_test::ReadFileBytes(tmp / "file"), "keep");
  EXPECT_TRUE(fs::is_directory(tmp / "sub"));
  tmp.Clear();
}

TEST(RemoveDirectoryTree, KeepsTheDirectoryWhenItCannotBeRemoved) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  corvane_test::TempDir tmp;
  fs::create_directories(tmp / "parent" / "tree");
  corvane_test::WriteFileBytes(tmp / "parent" / "tree" / "a.txt", "a");
  ::chmod((tmp / "parent").c_str(), 0555);
  // The parent has no write permission, so "tree" cannot be taken out of it. Its own content can
  // still be deleted.
  EXPECT_EQ(pkg::RemoveDirectoryTree(Wide(tmp / "parent" / "tree")), E_FAIL);
  ::chmod((tmp / "parent").c_str(), 0755);
  EXPECT_TRUE(fs::is_directory(tmp / "parent" / "tree"));
  // The failure comes at the last step: "a.txt" is already gone and the empty directory remains.
  EXPECT_TRUE(fs::is_empty(tmp / "parent" / "tree"));
  tmp.Clear();
}

}  // namespace
