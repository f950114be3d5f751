// Folders a run uses besides its extraction directory: a temporary folder
// given relative to the working directory, and the web engine's sandbox
// folders in the user's runtime folder. The page loads, and nothing the run
// made stays behind.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/desktop/desktop_fixture.h"

namespace corvane_test {
namespace {

using RunFoldersTest = DesktopTest;

namespace fs = std::filesystem;

// Closes the demo once its window shows; the exit status.
std::optional<int> ShowAndClose(ShownProgram shown) {
  EXPECT_EQ(shown.windows.size(), 1u) << "the main window did not appear";
  if (shown.windows.size() != 1) return std::nullopt;
  EXPECT_TRUE(SendCloseRequest(shown.windows[0]));
  return shown.program->WaitForExit(kExitTimeout);
}

// TMPDIR=reltmp is taken against the working directory at start: the
// package is extracted there and its page shown from there.
TEST_F(RunFoldersTest, RelativeTemporaryFolderShowsThePage) {
  if (!RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  TempDir work;
  fs::create_directory(work / "reltmp");
  const auto [program, windows] = StartAndWait(DEMO_PACKAGE, 1, {{"TMPDIR", "reltmp"}},
                                               {.workingDirectory = work.path().string(), .standardError = {}});
  ASSERT_EQ(windows.size(), 1u) << "the main window did not appear";
  EXPECT_FALSE(fs::is_empty(work / "reltmp")) << "not extracted into the relative folder";
  const std::optional<WindowGeometry> geometry = GeometryOf(windows[0]);
  ASSERT_TRUE(geometry);
  EXPECT_EQ(geometry->width, 800);
  EXPECT_EQ(geometry->height, 600);
  EXPECT_TRUE(WaitUntilPainted(windows[0], "relative-temporary-folder")) << "the page is not shown";
  ASSERT_TRUE(SendCloseRequest(windows[0]));
  EXPECT_EQ(program->WaitForExit(kExitTimeout), 2);
  EXPECT_TRUE(fs::is_empty(work / "reltmp"));
  EXPECT_TRUE(m_temp.Entries().empty());
  work.Clear();
}

// Without XDG_RUNTIME_DIR the user's cache folder is the runtime folder, and
// the sandbox launcher's folders for this run's web processes go with the
// run; another process's stay.
TEST_F(RunFoldersTest, SandboxFoldersOfTheRunGo) {
  if (!RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  TempDir cache;
  const fs::path others = cache / ".flatpak" / ("webkit-" + std::to_string(::getpid()) + "-1");
  fs::create_directories(others);
  WriteFileBytes(others / "bwrapinfo.json", "{}");
  // Mesa keeps its shader cache in the same folder, written by the web
  // process as it likes, also after corvane has ended; that is not the
  // subject here.
  EXPECT_EQ(
      ShowAndClose(StartAndWait(
          DEMO_PACKAGE, 1,
          {{"XDG_RUNTIME_DIR", ""}, {"XDG_CACHE_HOME", cache.path().string()}, {"MESA_SHADER_CACHE_DISABLE", "true"}})),
      2);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(cache / ".flatpak")) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{others.filename()});
  EXPECT_EQ(ReadFileBytes(others / "bwrapinfo.json"), "{}");
  EXPECT_TRUE(m_temp.Entries().empty());
  cache.Clear();
}

// Without a folder of its own beforehand, the .flatpak folder goes too.
TEST_F(RunFoldersTest, SandboxFolderMadeByTheRunGoes) {
  if (!RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  TempDir runtime;
  EXPECT_EQ(ShowAndClose(StartAndWait(DEMO_PACKAGE, 1, {{"XDG_RUNTIME_DIR", runtime.path().string()}})), 2);
  EXPECT_EQ(runtime.Entries(), std::vector<std::string>{});
  EXPECT_TRUE(m_temp.Entries().empty());
}

}  // namespace
}  // namespace corvane_test
