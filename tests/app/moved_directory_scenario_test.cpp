// Another program of the user's moves the extraction directory away while
// the package is shown, and puts a link at its name, or in place of the
// temporary folder above it, to a folder of the user's that looks the
// same. The run ends as ever; the directory it made goes from where it is
// now, and the link and the user's folder are left as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/headless/headless_flash.h"
#include "platform/os/text.h"
#include "tests/app/scenario.h"
#include "tests/common/case_name.h"

namespace corvane_test {
namespace {

namespace fs = std::filesystem;

struct MoveCase {
  const char* label;
  bool folderAbove;  // the temporary folder is moved, not the directory
};

// Moves the directory, or its folder, once the main window shows.
class MovingScenario : public Scenario {
 public:
  explicit MovingScenario(bool folderAbove) : m_bFolderAbove(folderAbove) {
    fs::create_directory(Tmp() / "temp");
    SetTmpDir(Tmp() / "temp");
  }

  void OnExtractionDirectory(const std::wstring& directory, bool created) override {
    Scenario::OnExtractionDirectory(directory, created);
    m_made = fs::path(os::ToNativeName(directory)).parent_path();
  }

  void OnWindowChanged(const headless::WindowState& window) override {
    Scenario::OnWindowChanged(window);
    if (m_bMoved || window.parent != nullptr || !window.shown || m_made.empty()) return;
    m_bMoved = true;
    const fs::path moved = m_bFolderAbove ? m_made.parent_path() : m_made;
    const fs::path users = Tmp() / "users";
    m_usersCopy = (users / fs::relative(m_made, moved)).lexically_normal();
    fs::create_directories(m_usersCopy);
    WriteFileBytes(m_usersCopy / "index.html", "the user's page");
    m_movedTo = Tmp() / "moved";
    fs::rename(moved, m_movedTo);
    fs::create_directory_symlink(users, moved);
  }

  fs::path m_made;
  fs::path m_usersCopy;
  fs::path m_movedTo;
  bool m_bMoved = false;

 private:
  bool m_bFolderAbove;
};

class MovedDirectoryTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MovedDirectoryTest, TheRunRemovesWhatItMadeWhereverItWent) {
  const headless::ScopedFlash flash(headless::MakeFlashVersion(9, 0));
  MovingScenario scenario(GetParam().folderAbove);
  const fs::path package = scenario.File("package.mvk");
  WritePackage(package, ContentFiles());
  const ScenarioResult r = scenario.Run({package.string()});
  ASSERT_TRUE(scenario.m_bMoved) << "the main window never showed";
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.stalled);
  const fs::path movedDirectory =
      GetParam().folderAbove ? scenario.m_movedTo / scenario.m_made.filename() : scenario.m_movedTo;
  EXPECT_FALSE(fs::exists(fs::symlink_status(movedDirectory))) << "the moved directory was left behind";
  const fs::path link = GetParam().folderAbove ? scenario.m_made.parent_path() : scenario.m_made;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(scenario.m_usersCopy / "index.html"), "the user's page");
  for (const char* left : {"temp", "users", "moved"}) fs::remove_all(scenario.Tmp() / left);
}

INSTANTIATE_TEST_SUITE_P(Moves, MovedDirectoryTest,
                         ::testing::Values(MoveCase{"Directory", false}, MoveCase{"FolderAbove", true}),
                         corvane_test::CaseName{});

}  // namespace
}  // namespace corvane_test
