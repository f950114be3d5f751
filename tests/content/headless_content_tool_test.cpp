// corvane-headless and the content: the installed Flash control chosen by
// --flash, and the browser's events in their place among the run's lines.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_flash.h"
#include "tests/app/scenario.h"
#include "tests/common/child_program.h"
#include "tools/headless/content_events.h"
#include "tools/headless/json_line.h"

namespace corvane_test {
namespace {

using headless_tool::FlashSetting;

// Kind and version are compared only for accepted texts, so those two values in the rejected rows
// are fillers. A major without a dot gets minor 0, as "7" becomes MakeFlashVersion(7, 0). Each
// part may reach 65535, while 65536 is refused. The major fills the upper 16 bits, which turns
// "65535.0" into a negative LONG. The words match in lower case only: "none" is accepted, "None"
// is not.
TEST(FlashOption, ReadsAVersionNoneOrFail) {
  const struct {
    const char* text;
    bool valid;
    FlashSetting::Kind kind;
    LONG version;
  } cases[] = {
      {"none", true, FlashSetting::Kind::kNone, 0},
      {"fail", true, FlashSetting::Kind::kFailingQuery, 0},
      {"6.0", true, FlashSetting::Kind::kVersion, headless::MakeFlashVersion(6, 0)},
      {"7", true, FlashSetting::Kind::kVersion, headless::MakeFlashVersion(7, 0)},
      {"5.65535", true, FlashSetting::Kind::kVersion, headless::MakeFlashVersion(5, 65535)},
      {"65535.0", true, FlashSetting::Kind::kVersion, static_cast<LONG>(0xFFFF0000u)},  // a negative major
      {"65536", false, FlashSetting::Kind::kNone, 0},
      {"6.", false, FlashSetting::Kind::kNone, 0},
      {".6", false, FlashSetting::Kind::kNone, 0},
      {"6.0.1", false, FlashSetting::Kind::kNone, 0},
      {"-6", false, FlashSetting::Kind::kNone, 0},
      {"", false, FlashSetting::Kind::kNone, 0},
      {"None", false, FlashSetting::Kind::kNone, 0},
  };
  for (const auto& c : cases) {
    FlashSetting setting;
    ASSERT_EQ(headless_tool::ParseFlashSetting(c.text, setting), c.valid) << c.text;
    if (!c.valid) continue;
    EXPECT_EQ(setting.kind, c.kind) << c.text;
    EXPECT_EQ(setting.version, c.version) << c.text;
  }
}

// A final newline adds no empty entry: "a\nb\n" gives {"a", "b"}. The tests rely on this when they
// take back() as the last line the run printed.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines of a run that start with `prefix`, in order.
std::vector<std::string> LinesStarting(const std::string& text, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : Lines(text)) {
    if (line.starts_with(prefix)) found.push_back(line);
  }
  return found;
}

class HeadlessContentTool : public ::testing::Test {
 protected:
  ToolResult Run(const std::vector<std::string>& args) { return RunTool(CORVANE_HEADLESS_PATH, args); }
  // The extraction directory the run named.
  static std::string ExtractDir(const std::string& out) {
    // The key stops just before the value's opening quote, so the + 1 below steps over it and the
    // path runs up to the next quote. The first matching line decides, and a run without one gives
    // an empty string. The path keeps its trailing separator, which is why the tests append file
    // names to it directly.
    const std::string key = R"({"event":"extract-dir","path":)";
    for (const std::string& line : Lines(out)) {
      if (!line.starts_with(key)) continue;
      const std::size_t start = key.size() + 1;
      return line.substr(start, line.find('"', start) - start);
    }
    return {};
  }
  Scenario m_scenario;  // TMPDIR and the language for the child
};

TEST_F(HeadlessContentTool, PrintsTheNavigationAndEachCompletedDocument) {
  // Entry 1 is replaced with a frameset of two pages, so that a single navigation has to yield
  // three document-complete events.
  auto files = ContentFiles(800, 600);
  files[1].second = "<frameset><frame src=\"left.html\"><frame src=\"right.html\"></frameset>";
  WritePackage(m_scenario.File("framed.mvk"), files);
  const ToolResult r = Run({"--flash", "6.0", m_scenario.File("framed.mvk").string()});
  EXPECT_EQ(r.nExitCode, 2);
  const std::string dir = ExtractDir(r.strOut);
  // The expected lines below are built from this path, so the test stops here if the run named
  // none.
  ASSERT_FALSE(dir.empty()) << r.strOut;
  const std::string completed = R"({"event":"document-complete","url":")";
  EXPECT_EQ(LinesStarting(r.strOut, R"({"event":"navigate")"),
            std::vector<std::string>{R"({"event":"navigate","path":")" + dir + R"(index.html"})"});
  // Frames complete in document order and before the page that holds them: left, right, then
  // index.
  EXPECT_EQ(LinesStarting(r.strOut, completed),
            (std::vector<std::string>{completed + dir + R"(left.html"})", completed + dir + R"(right.html"})",
                                      completed + dir + R"(index.html"})"}));
  // The window is first shown right after the first completed document.
  const std::vector<std::string> lines = Lines(r.strOut);
  // lines.size() stands for "not found yet", and each index is set at its first match only. If no
  // document completes, firstEvent stays at lines.size() and the strict comparison below fails.
  std::size_t firstEvent = lines.size();
  std::size_t firstShown = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (firstEvent == lines.size() && lines[i].starts_with(completed)) firstEvent = i;
    if (firstShown == lines.size() && lines[i].starts_with(R"({"event":"window","visible":true)")) firstShown = i;
  }
  EXPECT_LT(firstEvent, firstShown) << r.strOut;
  EXPECT_EQ(lines.back(), R"({"event":"exit","code":2,"extract_dir_exists":false})");
}

TEST_F(HeadlessContentTool, FlashChoicesDecideTheQuestion) {
  WritePackage(m_scenario.File("content.mvk"), ContentFiles());
  const struct {
    const char* flash;
    bool asked;
    int exitCode;
  } cases[] = {
      {"none", true, 0},  // asked, OK, still missing at completion: closed silently
      {"fail", true, 0},  // a failing version query is no plugin
      {"5.9", true, 0},
      {"6.0", false, 2},  // shown, then closed by the user
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flash);
    const ToolResult r = Run({"--flash", c.flash, m_scenario.File("content.mvk").string()});
    EXPECT_EQ(r.nExitCode, c.exitCode);
    EXPECT_EQ(LinesStarting(r.strOut, R"({"event":"messagebox")").size(), c.asked ? 1u : 0u) << r.strOut;
    EXPECT_EQ(Lines(r.strOut).back(),
              R"({"event":"exit","code":)" + std::to_string(c.exitCode) + R"(,"extract_dir_exists":false})");
  }
  const ToolResult bad = Run({"--flash", "six", "x.mvk"});
  EXPECT_EQ(bad.nExitCode, 64);
  EXPECT_NE(bad.strErr.find("bad value for --flash: six"), std::string::npos) << bad.strErr;
}

}  // namespace
}  // namespace corvane_test
