// The real corvane on a display of its own: the window it shows, the keys
// that close it, the message boxes of a failed start, and the extraction
// directory gone at the end.

#include <csignal>
#include <filesystem>

#include "tests/common/case_name.h"
#include "tests/common/zip_writer.h"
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
  const auto [program, windows] = StartAndWait(DEMO_PACKAGE);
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
                         corvane_test::CaseName{});

// A file that is no package: the main window and one error box; once the
// box is dismissed the program ends with 0 and leaves nothing behind.
TEST_F(CorvaneDesktopTest, NotAPackageShowsOneBoxThenEnds) {
  TempDir input;
  const std::filesystem::path package = input / "not-a-zip.mvk";
  WriteFileBytes(package, "this is not a ZIP archive\n");
  const auto [program, windows] = StartAndWait(package.string(), 2);
  ASSERT_EQ(windows.size(), 2u) << "expected the main window and one message box";
  const std::string box = MessageBoxOf(windows);
  ASSERT_FALSE(box.empty());
  SendKey(box, "Return");
  EXPECT_EQ(program->WaitForExit(kExitTimeout), 0);
  EXPECT_TRUE(m_temp.Entries().empty());
  std::filesystem::remove(package);
}

// A package whose page keeps its document from completing while a test
// runs (the web process ends when corvane does), so that what the window
// shows meanwhile can be seen, and a run that went on instead of ending
// shows by not ending.
std::filesystem::path WriteSlowPackage(const TempDir& folder) {
  ZipWriter zip;
  zip.Add("PXSettings.xml",
          "<?xml version=\"1.0\"?><PXSettings><FlashVersion>6</FlashVersion><Width>800</Width>"
          "<Height>600</Height><HtmlName>index.html</HtmlName></PXSettings>");
  zip.Add("index.html",
          "<!DOCTYPE html><html><body><script>const end = Date.now() + 600000; while (Date.now() < end) {}"
          "</script></body></html>");
  const std::filesystem::path package = folder / "slow.mvk";
  zip.Build().WriteTo(package);
  return package;
}

// Without the Flash control the program asks whether to go on. Cancel ends
// it at once with 0 and the extracted files gone; OK shows the waiting text
// and the player's picture in the main window while the page loads, until
// the user closes it.
class CorvaneFlashQuestionTest : public CorvaneDesktopTest {
 protected:
  // corvane on the slow package without a player, once it asks: the main
  // window and the box.
  std::vector<std::string> Ask() {
    ShownProgram shown =
        StartAndWait(WriteSlowPackage(m_input).string(), 2, {{"CORVANE_RUFFLE_DIR", m_noPlayer.path().string()}});
    m_program = std::move(shown.program);
    EXPECT_EQ(shown.windows.size(), 2u) << "expected the main window and the question";
    return shown.windows;
  }

  void TearDown() override {
    if (!HasFatalFailure()) m_input.Clear();
  }

  TempDir m_input;
  TempDir m_noPlayer;
  std::unique_ptr<ChildProgram> m_program;
};

TEST_F(CorvaneFlashQuestionTest, CancelEndsTheRun) {
  const std::string box = MessageBoxOf(Ask());
  ASSERT_FALSE(box.empty());
  SendKey(box, "Escape");
  EXPECT_EQ(m_program->WaitForExit(kExitTimeout), 0);
  EXPECT_TRUE(VisibleWindows(kWindowName).empty());
  EXPECT_TRUE(m_temp.Entries().empty());
}

TEST_F(CorvaneFlashQuestionTest, OkShowsTheWaitingTextWhileThePageLoads) {
  const std::vector<std::string> windows = Ask();
  const std::string box = MessageBoxOf(windows);
  ASSERT_FALSE(box.empty());
  ASSERT_EQ(windows.size(), 2u);
  const std::string mainWindow = windows[0] == box ? windows[1] : windows[0];
  // The main window's part of the screen while the question covers it.
  const std::optional<Screenshot> asked = WaitUntilPainted(mainWindow, "flash-question-asked");
  ASSERT_TRUE(asked);
  SendKey(box, "Return");
  const std::vector<std::string> left = WaitForWindows(kWindowName, 1, kShowTimeout);
  ASSERT_EQ(left, std::vector<std::string>{mainWindow}) << "the main window did not stay alone";
  const std::optional<Screenshot> shown = WaitUntilPainted(mainWindow, "flash-question-ok", &*asked);
  ASSERT_TRUE(shown) << "the window shows neither the text nor the picture";
  // The player's picture: the dark blue of its badge.
  EXPECT_GT(shown->Count(Rgb{0x10, 0x2a, 0x5a}, 40), 100u);
  EXPECT_FALSE(m_temp.Entries().empty()) << "the extracted files went while the page loads";

  ASSERT_TRUE(SendCloseRequest(mainWindow));
  EXPECT_EQ(m_program->WaitForExit(kExitTimeout), 2);
  EXPECT_TRUE(m_temp.Entries().empty());
}

// The session ends the program (logout sends SIGTERM, a terminal's Ctrl+C
// SIGINT, a closed terminal SIGHUP): it closes as a user's close does, also
// with a box open, and the extracted files go with it.
class CorvaneSignalTest : public CorvaneDesktopTest, public ::testing::WithParamInterface<int> {};

TEST_P(CorvaneSignalTest, TerminationSignalClosesTheWindow) {
  if (!RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  const auto [program, windows] = StartAndWait(DEMO_PACKAGE);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_FALSE(m_temp.Entries().empty());
  program->Signal(GetParam());
  EXPECT_EQ(program->WaitForExit(kExitTimeout), 2) << "died of signal " << program->TerminatingSignal();
  EXPECT_TRUE(m_temp.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Signals, CorvaneSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST_F(CorvaneDesktopTest, TerminationSignalAnswersAnOpenBox) {
  TempDir noPlayer;
  const auto [program, windows] = StartAndWait(DEMO_PACKAGE, 2, {{"CORVANE_RUFFLE_DIR", noPlayer.path().string()}});
  ASSERT_EQ(windows.size(), 2u) << "expected the main window and the question";
  EXPECT_FALSE(m_temp.Entries().empty());
  program->Signal(SIGINT);
  EXPECT_EQ(program->WaitForExit(kExitTimeout), 0);
  EXPECT_TRUE(m_temp.Entries().empty());
}

// Without a display nothing can be shown: the program ends with 0 at once
// and leaves no extraction directory behind.
TEST(CorvaneWithoutDisplayTest, EndsWithZero) {
  TempDir temp;
  std::map<std::string, std::string> environment{
      {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"TMPDIR", temp.path().string()}};
  PutSanitizerOptions(environment);
  ChildProgram program({CORVANE_PATH, DEMO_PACKAGE}, environment);
  ASSERT_TRUE(program.Started());
  EXPECT_EQ(program.WaitForExit(kExitTimeout), 0);
  EXPECT_TRUE(temp.Entries().empty());
}

}  // namespace
}  // namespace corvane_test
