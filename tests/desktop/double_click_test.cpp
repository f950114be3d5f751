// A double-click on a package in the file manager, as `gio open` makes it:
// the installed desktop entry starts the installed corvane on the package,
// whose window shows the demo with its movie playing, belongs to the entry
// (its window class is the application ID), and ends on Esc with the
// extracted files gone. The installation is the staged one of the install
// tests (fixture installed_tree), seen through a desktop of the test's own.

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>

#include "tests/common/case_name.h"
#include "tests/desktop/desktop_fixture.h"
#include "tests/install/installed_tree.h"

namespace corvane_test {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;
using Clock = std::chrono::steady_clock;

// The demo page's background, and the diamond in the middle of its movie,
// which the sliding square covers a part of at most.
constexpr Rgb kPageBackground{0x12, 0x34, 0x5a};
constexpr Rgb kMovieDiamond{0xff, 0xe0, 0x8a};
constexpr std::size_t kDiamondPixels = 1000;
// A busy machine shows the player's own start-up picture for a while, and
// then draws few frames.
constexpr seconds kPlayTimeout{40};

// Whether most of the window is the demo page (its first pictures may be
// empty still).
bool ShowsThePage(const Screenshot& shot) {
  return shot.Count(kPageBackground) * 2 > static_cast<std::size_t>(shot.Width()) * shot.Height();
}

int DifferingPixels(const Screenshot& a, const Screenshot& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
  int count = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (!(a.Pixel(x, y) == b.Pixel(x, y))) ++count;
    }
  }
  return count;
}

// The processes whose parent this process is, by ID.
std::vector<pid_t> Children() {
  std::vector<pid_t> children;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::istringstream stat(ReadFileBytes(entry.path() / "stat"));
    // pid (command) state ppid ...: the command may hold blanks.
    std::string text = stat.str();
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(text.substr(close + 1));
    std::string state;
    pid_t parent = 0;
    rest >> state >> parent;
    if (parent == ::getpid()) children.push_back(static_cast<pid_t>(std::stol(name)));
  }
  return children;
}

std::string ProgramOf(pid_t pid) {
  std::error_code ec;
  return fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec).string();
}

struct PackageName {
  const char* name;
  const char* file;
};

void PrintTo(const PackageName& package, std::ostream* out) { *out << package.file; }

class DoubleClickTest : public DesktopTest, public ::testing::WithParamInterface<PackageName> {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    if (IsSkipped()) return;
    if (!fs::exists(InstalledData() / "corvane" / "ruffle" / "ruffle.js")) {
      GTEST_SKIP() << "the build has no Ruffle player, so the installation has none";
    }
    // gio starts corvane and ends; corvane then becomes this process's
    // child instead of init's, so that the test can wait for its end.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  }

  void TearDown() override {
    // What the started programs left running (the web view's processes
    // when corvane did not end) is this test's to end: an adopted child is
    // killed and reaped with its object.
    for (pid_t child : Children()) {
      if (ProgramOf(child).find("Xvfb") == std::string::npos) ChildProgram::Adopt(child).reset();
    }
  }

  // The installed corvane among this process's children, once gio has
  // started it.
  static pid_t FindInstalledCorvane() {
    const std::string program = (InstalledPrefix() / "bin" / "corvane").string();
    const auto deadline = Clock::now() + seconds(10);
    while (Clock::now() < deadline) {
      for (pid_t child : Children()) {
        if (ProgramOf(child) == program) return child;
      }
      std::this_thread::sleep_for(milliseconds(100));
    }
    return -1;
  }

  TempDir m_home;   // the user's home of the test's desktop
  TempDir m_input;  // where the package lies
};

TEST_P(DoubleClickTest, OpensThePackageInTheInstalledCorvane) {
  const fs::path package = m_input / GetParam().file;
  fs::copy_file(InstalledData() / "corvane" / "demo.mvk", package);
  std::map<std::string, std::string> environment = StagedDesktopEnvironment(m_home.path());
  environment["TMPDIR"] = m_temp.path().string();
  environment["NO_AT_BRIDGE"] = "1";       // no accessibility bus on the test display
  environment["CORVANE_RUFFLE_DIR"] = "";  // the installed player, found from the program
  PutSanitizerOptions(environment);
  const auto [gio, windows] =
      StartAndWaitForWindows({"gio", "open", package.string()}, environment, kWindowName, 1, kShowTimeout);
  ASSERT_TRUE(gio->Started());
  ASSERT_EQ(gio->WaitForExit(kExitTimeout), 0) << "gio open failed";
  ASSERT_EQ(windows.size(), 1u) << "no window appeared";
  const pid_t corvane = FindInstalledCorvane();
  ASSERT_GT(corvane, 0) << "the installed corvane is not the program that runs";
  EXPECT_NE(RunCommand("xprop -id " + windows[0] + " WM_CLASS").find("\"" + std::string(kAppId) + "\""),
            std::string::npos);
  const std::optional<WindowGeometry> geometry = GeometryOf(windows[0]);
  ASSERT_TRUE(geometry);
  EXPECT_EQ(geometry->width, 800);
  EXPECT_EQ(geometry->height, 600);
  EXPECT_FALSE(m_temp.Entries().empty()) << "no extraction directory while the package is shown";

  // The page shows with its movie (the window's first pictures may still be
  // empty, and the player's own start-up picture comes first), and the
  // movie plays: the picture changes where the square slides. The page
  // itself stands still, so any change is the movie's.
  const std::string name = std::string("double_click_") + GetParam().name;
  std::optional<Screenshot> first;
  for (const auto deadline = Clock::now() + kPlayTimeout; Clock::now() < deadline && !first;) {
    first = Screenshot::Take(windows[0], ScreenshotPath(name + "_first"));
    if (first && !(ShowsThePage(*first) && first->Count(kMovieDiamond, 8) > kDiamondPixels)) first.reset();
    if (!first) std::this_thread::sleep_for(milliseconds(100));
  }
  ASSERT_TRUE(first) << "the demo page and its movie do not show; see " << ScreenshotPath(name + "_first");
  int changed = 0;
  constexpr int kMoved = 50;  // pixels: a step of the square changes about twice its height
  for (const auto deadline = Clock::now() + kPlayTimeout; changed < kMoved && Clock::now() < deadline;) {
    std::this_thread::sleep_for(milliseconds(250));
    const std::optional<Screenshot> later = Screenshot::Take(windows[0], ScreenshotPath(name));
    ASSERT_TRUE(later && ShowsThePage(*later)) << "the demo page went away";
    changed = DifferingPixels(*first, *later);
  }
  EXPECT_GE(changed, kMoved) << "the movie does not move";

  SendKey(windows[0], "Escape");
  EXPECT_EQ(ChildProgram::Adopt(corvane)->WaitForExit(kExitTimeout), 2);
  EXPECT_TRUE(m_temp.Entries().empty());
  fs::remove(package);
  // Nothing of the package's pages stays with the user: the web view keeps
  // no data, and only the caches of the machinery behind it (the sandbox's
  // description, compiled shaders) may be written, in the cache folder.
  for (const std::string& entry : m_home.Entries()) {
    EXPECT_EQ(entry.rfind(".cache", 0), 0u) << entry << " was written into the home folder";
  }
  m_home.Clear();
}

INSTANTIATE_TEST_SUITE_P(Names, DoubleClickTest,
                         ::testing::Values(PackageName{"LowerCase", "demo.mvk"},
                                           PackageName{"UpperCaseWithBlanks", "Lektion 1 für Ämter.MVK"}),
                         corvane_test::CaseName{});

}  // namespace
}  // namespace corvane_test
