#pragma once
// What every desktop test stands on: a display of its own, corvane started
// on a package with the test's own temporary folder, and the few facts about
// the screen and the program that the tests compare with.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/common/temp_dir.h"
#include "tests/desktop/x_session.h"

namespace corvane_test {

inline constexpr char kWindowName[] = "Corvane";  // the product name: the window's and the boxes' caption
inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 1024;
// WebKit's first start on a slow machine takes a while.
inline constexpr std::chrono::seconds kShowTimeout{60};
inline constexpr std::chrono::seconds kExitTimeout{30};

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_server = std::make_unique<XServer>();
    if (!m_server->Running()) GTEST_SKIP() << "no X server could be started (Xvfb missing?)";
    if (RunCommand("xdotool version").empty()) GTEST_SKIP() << "xdotool is missing";
  }

  // corvane on `package`, its temporary folder the test's own.
  std::unique_ptr<ChildProgram> Start(const std::string& package, std::map<std::string, std::string> env = {}) {
    env["TMPDIR"] = m_temp.path().string();
    env["NO_AT_BRIDGE"] = "1";  // no accessibility bus on the test display
    env["LSAN_OPTIONS"] = "suppressions=" LSAN_SUPPRESSIONS ":print_suppressions=0";
    auto program = std::make_unique<ChildProgram>(std::vector<std::string>{CORVANE_PATH, package}, env);
    EXPECT_TRUE(program->Started());
    return program;
  }

  static bool RuffleInstalled() {
    return std::filesystem::exists(std::filesystem::path(CORVANE_PATH).parent_path() / "ruffle" / "ruffle.js");
  }

  // The one message box among two visible windows.
  static std::string MessageBoxOf(const std::vector<std::string>& windows) {
    for (const std::string& window : windows) {
      if (IsTransient(window)) return window;
    }
    return {};
  }

  std::unique_ptr<XServer> m_server;
  TempDir m_temp;
};

}  // namespace corvane_test
