#pragma once
// What every test of the Flash control stands on: a package made of a
// checking page (flash_pages.h), its movies and files, shown by the real
// corvane until its cases have answered.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/common/temp_dir.h"
#include "tests/desktop/desktop_fixture.h"
#include "tests/desktop/flash_pages.h"
#include "tests/desktop/page_fixtures.h"

namespace corvane_test {

// How long a page may take to answer all its cases: the player's start and
// its movies' on a busy machine, and each case's own waits.
inline constexpr std::chrono::seconds kCasesTimeout{160};

class FlashPageTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    if (IsSkipped()) return;
    if (!RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  }

  // The page "index.html" of `files` in a package for content that needs
  // Flash `flashVersion`, shown by corvane until its cases have answered
  // (the screenshot kept as `name`.png); every case must have passed. Then
  // `settled`, when given, is waited for on the screen: what the cases left
  // the movie showing.
  void RunCases(const std::string& name, std::vector<PackageFile> files, const std::vector<PageCase>& cases,
                const std::function<bool(const Screenshot&)>& settled = {}, int flashVersion = 6) {
    const std::filesystem::path package = m_input / (name + ".mvk");
    files.push_back(Settings("index.html", kCheckPageWidth, kCheckPageHeight, flashVersion));
    WritePackage(package, files);
    const auto [program, windows] = StartAndWait(package.string());
    ASSERT_EQ(windows.size(), 1u);
    const std::optional<Screenshot> shot = WaitForPicture(windows[0], name, AllCasesAnswered, kCasesTimeout);
    EXPECT_TRUE(shot && AllCasesAnswered(*shot)) << "the cases did not all answer; see " << ScreenshotPath(name);
    if (shot) {
      for (const std::string& left : CasesNotPassed(*shot, cases)) {
        ADD_FAILURE() << left << "; see " << ScreenshotPath(name);
      }
    }
    if (settled) {
      const std::optional<Screenshot> last = WaitForPicture(windows[0], name + "_settled", settled);
      EXPECT_TRUE(last && settled(*last)) << "see " << ScreenshotPath(name + "_settled");
    }
    ExpectEscapeClosesCleanly(windows[0], *program);
    std::filesystem::remove(package);
  }

  TempDir m_input;
};

}  // namespace corvane_test
