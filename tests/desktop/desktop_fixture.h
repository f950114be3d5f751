#pragma once
// What every desktop test stands on: a display of its own, corvane started
// on a package with the test's own temporary folder, and the few facts about
// the screen and the program that the tests compare with.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/temp_dir.h"
#include "tests/desktop/sanitizer_options.h"
#include "tests/desktop/screenshot.h"
#include "tests/desktop/x_session.h"

namespace corvane_test {

inline constexpr char kWindowName[] = "Corvane";  // the product name: the window's and the boxes' caption
inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 1024;
// WebKit's first start on a slow machine takes a while.
inline constexpr std::chrono::seconds kShowTimeout{60};
inline constexpr std::chrono::seconds kExitTimeout{30};
// A page and its movie paint within this, once the window shows.
inline constexpr std::chrono::seconds kPaintTimeout{40};

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override { StartDisplay(kScreenWidth, kScreenHeight); }

  // The test's display, of `width` by `height` pixels; the test is skipped
  // without one.
  void StartDisplay(int width, int height) {
    m_server = std::make_unique<XServer>(width, height);
    if (!m_server->Running()) GTEST_SKIP() << "no X server could be started (Xvfb missing?)";
    if (RunCommand("xdotool version").empty()) GTEST_SKIP() << "xdotool is missing";
  }

  // corvane on `package`, its temporary folder the test's own unless `env`
  // names one, once `count` of its windows called `name` show: the main
  // window, and with 2 the message box over it. The windows are empty when
  // they did not all show within kShowTimeout.
  ShownProgram StartAndWait(const std::string& package, std::size_t count = 1,
                            std::map<std::string, std::string> env = {}, const ChildOptions& options = {},
                            const std::string& name = kWindowName) {
    env.emplace("TMPDIR", m_temp.path().string());
    // The test display has no accessibility bus; without one the toolkit's
    // accessibility bridge leaks what it set up at start, and a sanitizer
    // run of corvane would end with 1 for that alone.
    env["NO_AT_BRIDGE"] = "1";
    PutSanitizerOptions(env);
    ShownProgram shown = StartAndWaitForWindows({CORVANE_PATH, package}, env, name, count, kShowTimeout, options);
    EXPECT_TRUE(shown.program->Started());
    return shown;
  }

  static bool RuffleInstalled() {
    return std::filesystem::exists(std::filesystem::path(CORVANE_PATH).parent_path() / "ruffle" / "ruffle.js");
  }

  // Screenshots of `window` until `done` says yes or `timeout` is up; the
  // last one, also kept as `name`.png.
  template <typename Done>
  static std::optional<Screenshot> WaitForPicture(const std::string& window, const std::string& name, Done done,
                                                  std::chrono::seconds timeout = kPaintTimeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::optional<Screenshot> shot;
    while (std::chrono::steady_clock::now() < deadline) {
      shot = Screenshot::Take(window, ScreenshotPath(name));
      if (shot && done(*shot)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return shot;
  }

  // A page that checks itself paints its top left `passed` once every check
  // has passed (`waiting` until then), beside a movie of 240 by 180 pixels
  // whose stage is `stage`: both are expected on the screen (kept as
  // `name`.png).
  static void ExpectPageAndMovie(const std::string& window, const std::string& name, const Rgb& waiting,
                                 const Rgb& passed, const Rgb& stage) {
    const std::optional<Screenshot> page = WaitForPicture(window, name, [&](const Screenshot& shot) {
      return !(shot.Pixel(5, 5) == waiting) && shot.Count(stage, 8) > 240 * 180 / 2;
    });
    ASSERT_TRUE(page);
    EXPECT_EQ(ToText(page->Pixel(5, 5)), ToText(passed)) << "see " << ScreenshotPath(name);
    EXPECT_GT(page->Count(stage, 8), 240u * 180u / 2) << "the movie does not play; see " << ScreenshotPath(name);
  }

  // A click at (x, y) follows a link to a page of `colour`, in the same
  // window (kept as `name`.png).
  static void ExpectLinkLeadsTo(const std::string& window, int x, int y, const Rgb& colour, const std::string& name) {
    ClickAt(window, x, y);
    const std::optional<Screenshot> next =
        WaitForPicture(window, name, [&](const Screenshot& shot) { return shot.Pixel(5, 5) == colour; });
    ASSERT_TRUE(next);
    EXPECT_EQ(ToText(next->Pixel(5, 5)), ToText(colour)) << "see " << ScreenshotPath(name);
  }

  // Esc closes the window: the Cancel code, and nothing is left behind.
  void ExpectEscapeClosesCleanly(const std::string& window, ChildProgram& program) {
    SendKey(window, "Escape");
    EXPECT_EQ(program.WaitForExit(kExitTimeout), 2);
    EXPECT_TRUE(m_temp.Entries().empty());
  }

  // The one message box among two visible windows.
  static std::string MessageBoxOf(const std::vector<std::string>& windows) {
    for (const std::string& window : windows) {
      if (IsTransient(window)) return window;
    }
    return {};
  }

  // The window's inside once it shows text or pictures (more than a few
  // colours), and other pixels than `unlike` when that is given; taken
  // again until then, for a while. The screenshot `name` stays for looking
  // at.
  static std::optional<Screenshot> WaitUntilPainted(const std::string& window, const std::string& name,
                                                    const Screenshot* unlike = nullptr) {
    constexpr std::size_t kBlank = 8;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
      std::optional<Screenshot> shot = Screenshot::Take(window, ScreenshotPath(name));
      if (shot && shot->Colours() > kBlank && (unlike == nullptr || !shot->SamePixels(*unlike))) return shot;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
  }

  std::unique_ptr<XServer> m_server;
  TempDir m_temp;
};

}  // namespace corvane_test
