#pragma once
// What the tests of a package page's walls share: corvane started in a
// desktop of the test's own (its home, download folder and settings), where
// a stand-in for the user's browser and mail program notes every URL it is
// started with; and the facts of the test pages' window and the player's
// question.

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "tests/desktop/desktop_fixture.h"
#include "tests/desktop/screenshot.h"

namespace corvane_test {

inline constexpr Rgb kPageColour{0x80, 0x80, 0x80};
inline constexpr Rgb kReadyColour{0x40, 0x60, 0x80};
inline constexpr Rgb kNoPolicyColour{0xA0, 0xA0, 0x00};
inline constexpr Rgb kMovieStage{0x30, 0xA0, 0xA0};
inline constexpr int kWidth = 640;
inline constexpr int kHeight = 480;
// The player's question before a movie opens a page is a confirm() of
// the page's, which shows as a dialog of its own.
inline constexpr char kPageDialog[] = "Message from the page";
// How long the user's program may take to be started.
inline constexpr std::chrono::seconds kBrowserTimeout{20};

class PageWallsTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    if (IsSkipped()) return;
    std::filesystem::create_directory(m_home / "Downloads");
    const std::filesystem::path config = m_desktop / "config";
    const std::filesystem::path applications = m_desktop / "data" / "applications";
    std::filesystem::create_directories(config);
    std::filesystem::create_directories(applications);
    std::filesystem::create_directories(m_desktop / "cache");
    WriteFileBytes(config / "user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n");
    // The stand-in for the user's browser and mail program notes each URL
    // it is started with.
    const std::filesystem::path browser = m_desktop / "browser.sh";
    WriteFileBytes(browser, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + BrowserLog().string() + "'\n");
    std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
    WriteFileBytes(applications / "corvane-test-browser.desktop",
                   "[Desktop Entry]\nType=Application\nName=Test browser\nExec=" + browser.string() +
                       " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;x-scheme-handler/mailto;\n"
                       "NoDisplay=true\n");
    WriteFileBytes(config / "mimeapps.list",
                   "[Default Applications]\nx-scheme-handler/http=corvane-test-browser.desktop\n"
                   "x-scheme-handler/https=corvane-test-browser.desktop\n"
                   "x-scheme-handler/mailto=corvane-test-browser.desktop\n");
  }

  // The player asks before a movie opens a page; the user says yes. False
  // when the question did not come.
  static bool AgreeToThePlayersQuestion() {
    const std::vector<std::string> question = WaitForWindows(kPageDialog, 1, kShowTimeout);
    if (question.size() != 1) return false;
    SendKey(question[0], "Return");
    return WaitForWindows(kPageDialog, 0, kShowTimeout).empty();
  }

  void TearDown() override {
    for (const char* name : {"x.js", "x.css", "secret.html"}) std::filesystem::remove(m_temp / name);
    m_input.Clear();
    m_desktop.Clear();
    m_runtime.Clear();
    m_home.Clear();
  }

  std::filesystem::path BrowserLog() const { return m_desktop / "browser.log"; }

  // corvane on `package` with the test's own home, download folder and
  // desktop settings, and `more` of the environment, once its window shows.
  ShownProgram StartInTestDesktop(const std::filesystem::path& package, std::map<std::string, std::string> more = {}) {
    more.merge(std::map<std::string, std::string>{
        {"HOME", m_home.path().string()},
        {"XDG_CONFIG_HOME", (m_desktop / "config").string()},
        {"XDG_DATA_HOME", (m_desktop / "data").string()},
        {"XDG_DATA_DIRS", (m_desktop / "data").string() + ":/usr/local/share:/usr/share"},
        {"XDG_CACHE_HOME", (m_desktop / "cache").string()},
        {"XDG_RUNTIME_DIR", m_runtime.path().string()}});
    return StartAndWait(package.string(), 1, more);
  }

  // The URLs that the user's program was started with, one a line.
  std::string HandedOver() const { return ReadFileBytes(BrowserLog()); }

  // Waits until the user's program has been started with `url`, for a
  // while; what it was started with by then.
  std::string WaitUntilHandedOver(const std::string& url) const {
    const auto deadline = std::chrono::steady_clock::now() + kBrowserTimeout;
    while (HandedOver().find(url + "\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return HandedOver();
  }

  TempDir m_input;  // the package
  TempDir m_home;
  TempDir m_desktop;
  TempDir m_runtime;
};

}  // namespace corvane_test
