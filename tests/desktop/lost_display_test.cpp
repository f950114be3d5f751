// The display goes away while corvane shows a package (the X server ends):
// corvane ends as for its other failures, with 0 and one line on standard
// error, and the extracted files go.

#include <gtest/gtest.h>

#include <sstream>

#include "tests/desktop/desktop_fixture.h"

namespace corvane_test {
namespace {

using LostDisplayTest = DesktopTest;

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    // The web process's own warnings go to the same standard error.
    if (line.find("WebKitWebProcess") == std::string::npos && !line.empty()) lines.push_back(line);
  }
  return lines;
}

TEST_F(LostDisplayTest, LostDisplayEndsWithZeroAndLeavesNothing) {
  if (!RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  TempDir output;
  const std::string errors = (output / "stderr.txt").string();
  const auto [program, windows] = StartAndWait(DEMO_PACKAGE, 1, {}, {.workingDirectory = {}, .standardError = errors});
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_FALSE(m_temp.Entries().empty());

  m_server->Stop();
  EXPECT_EQ(program->WaitForExit(kExitTimeout), 0) << "died of signal " << program->TerminatingSignal();
  EXPECT_TRUE(m_temp.Entries().empty());
  EXPECT_EQ(LinesOf(ReadFileBytes(errors)),
            std::vector<std::string>{"corvane: the connection to the display was lost"});
  output.Clear();
}

}  // namespace
}  // namespace corvane_test
