#pragma once
// The page-script tests: a page of the test's own, shown by the desktop's
// browser control in this process as the program shows its entry page (a
// host window with a static edge filling a window's client area, given the
// page's plain path), on an Xvfb display of the test's own. The page checks
// what it is about with the helpers of checks.js, which the fixture puts
// beside it, and tells each check's outcome by its title; the test names
// every check that failed, with the page's reason.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/temp_dir.h"
#include "tests/desktop/page_fixtures.h"

namespace corvane_test {

// One check of a page: its name, and "passed", "failed: <reason>" or, for
// one the page never answered, "pending".
struct CheckOutcome {
  std::string name;
  std::string outcome;
};

// The client area of the window, as the settings give it.
struct ClientSize {
  int width = 640;
  int height = 480;
};

// How long a page may take to answer every check: the web process's first
// start on a busy machine, and the checks that wait for sound and files.
inline constexpr std::chrono::seconds kCheckTimeout{60};

class PageScriptTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Shows `page` as "index.html" with `files` beside it, and waits until it
  // has answered every check, or for kCheckTimeout. Its checks in the order
  // they began.
  std::vector<CheckOutcome> RunPage(const std::string& page, const std::vector<PackageFile>& files = {},
                                    ClientSize size = {});

  // Expects the page to have run exactly the checks `names`, each passed.
  void ExpectChecksPass(const std::string& page, const std::vector<std::string>& names,
                        const std::vector<PackageFile>& files = {}, ClientSize size = {});

  // Whether the player that draws movies is installed for this test.
  static bool PlayerInstalled();

  // The folder the page's files are in.
  const std::filesystem::path& Folder() const { return m_folder.path(); }

 private:
  TempDir m_folder;
  struct Shown;
  Shown* m_pShown = nullptr;
};

// A page of the tests in quirks mode, as most pages of the time were:
// checks.js in its head, then `body`, then `script` at the body's end.
std::string CheckingPage(const std::string& body, const std::string& script);

}  // namespace corvane_test
