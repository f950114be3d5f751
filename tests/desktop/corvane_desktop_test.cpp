// The real corvane on a display of its own: the window it shows, the keys
// that close it, the message boxes of a failed start, and the extraction
// directory gone at the end.

#include <csignal>

#include "tests/desktop/desktop_fixture.h"

namespace corvane_test {
namespace {

// The program's own window and boxes.
using CorvaneDesktopTest = DesktopTest;

struct CloseCase {
  const char* name;
  const char* key;  // null: the close button
  int exitCode;
};

class CorvaneDemoTest : public CorvaneDesktopTest, public ::testing::WithParamInterface<CloseCase> {};

// The demo package: an 800 x 600 client area in the middle of the screen,
// the extracted files there while it runs and gone once a key has closed it.
TEST_P(CorvaneDemoTest, ShowsCentredWindowAndEndsByKey) {
  if (!RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  auto program = Start(DEMO_PACKAGE);
  const std::vector<std::string> windows = WaitForWindows(kWindowName, 1, kShowTimeout);
  ASSERT_EQ(windows.size(), 1u) << "the main window did not appear alone";
  const std::optional<WindowGeometry> geometry = GeometryOf(windows[0]);
  ASSERT_TRUE(geometry);
  EXPECT_EQ(geometry->width, 800);
  EXPECT_EQ(geometry->height, 600);
  EXPECT_EQ(geometry->x, (kScreenWidth - 800) / 2);
  EXPECT_EQ(geometry->y, (kScreenHeight - 600) / 2);
  EXPECT_EQ(m_temp.Entries().empty(), false) << "no extraction directory while the package is shown";

  if (GetParam().key != nullptr) {
    SendKey(windows[0], GetParam().key);
  } else {
    ASSERT_TRUE(SendCloseRequest(windows[0]));
  }
  EXPECT_EQ(program->WaitForExit(kExitTimeout), GetParam().exitCode);
  EXPECT_TRUE(m_temp.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, CorvaneDemoTest,
                         ::testing::Values(CloseCase{"Escape", "Escape", 2}, CloseCase{"AltF4", "alt+F4", 2},
                                           CloseCase{"CloseButton", nullptr, 2}, CloseCase{"Enter", "Return", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that is no package: the main window and one error box; once the
// box is dismissed the program ends with 0 and leaves nothing behind.
TEST_F(CorvaneDesktopTest, NotAPackageShowsOneBoxThenEnds) {
  TempDir input;
  const std::filesystem::path package = input / "not-a-zip.mvk";
  WriteFileBytes(package, "this is not a ZIP archive\n");
  auto program = Start(package.string());
  const std::vector<std::string> windows = WaitForWindows(kWindowName, 2, kShowTimeout);
  ASSERT_EQ(windows.size(), 2u) << "expected the main window and one message box";
  const std::string box = MessageBoxOf(windows);
  ASSERT_FALSE(box.empty());
  SendKey(box, "Return");
  EXPECT_EQ(program->WaitForExit(kExitTimeout), 0);
  EXPECT_TRUE(m_temp.Entries().empty());
  std::filesystem::remove(package);
}

// Without the Flash control the program asks whether to go on; Cancel ends
// it with 0 and the extracted files gone.
TEST_F(CorvaneDesktopTest, MissingFlashAsksAndCancelEnds) {
  TempDir noPlayer;
  auto program = Start(DEMO_PACKAGE, {{"CORVANE_RUFFLE_DIR", noPlayer.path().string()}});
  const std::vector<std::string> windows = WaitForWindows(kWindowName, 2, kShowTimeout);
  ASSERT_EQ(windows.size(), 2u) << "expected the main window and the question";
  const std::string box = MessageBoxOf(windows);
  ASSERT_FALSE(box.empty());
  SendKey(box, "Escape");
  EXPECT_EQ(program->WaitForExit(kExitTimeout), 0);
  EXPECT_TRUE(m_temp.Entries().empty());
}

// The session ends the program (logout sends SIGTERM, a terminal's Ctrl+C
// SIGINT): it closes as a user's close does, also with a box open, and the
// extracted files go with it.
TEST_F(CorvaneDesktopTest, TerminationSignalClosesTheWindow) {
  if (!RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  auto program = Start(DEMO_PACKAGE);
  ASSERT_EQ(WaitForWindows(kWindowName, 1, kShowTimeout).size(), 1u);
  EXPECT_FALSE(m_temp.Entries().empty());
  program->Signal(SIGTERM);
  EXPECT_EQ(program->WaitForExit(kExitTimeout), 2);
  EXPECT_TRUE(m_temp.Entries().empty());
}

TEST_F(CorvaneDesktopTest, TerminationSignalAnswersAnOpenBox) {
  TempDir noPlayer;
  auto program = Start(DEMO_PACKAGE, {{"CORVANE_RUFFLE_DIR", noPlayer.path().string()}});
  ASSERT_EQ(WaitForWindows(kWindowName, 2, kShowTimeout).size(), 2u) << "expected the main window and the question";
  EXPECT_FALSE(m_temp.Entries().empty());
  program->Signal(SIGINT);
  EXPECT_EQ(program->WaitForExit(kExitTimeout), 0);
  EXPECT_TRUE(m_temp.Entries().empty());
}

// Without a display nothing can be shown: the program ends with 0 at once
// and leaves no extraction directory behind.
TEST(CorvaneWithoutDisplayTest, EndsWithZero) {
  TempDir temp;
  ChildProgram program({CORVANE_PATH, DEMO_PACKAGE},
                       {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"TMPDIR", temp.path().string()},
                        {"LSAN_OPTIONS", "suppressions=" LSAN_SUPPRESSIONS ":print_suppressions=0"}});
  ASSERT_TRUE(program.Started());
  EXPECT_EQ(program.WaitForExit(kExitTimeout), 0);
  EXPECT_TRUE(temp.Entries().empty());
}

}  // namespace
}  // namespace corvane_test
