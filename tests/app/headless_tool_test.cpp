// corvane-headless: the JSON text of its events, and whole runs of the tool
// as a child process, line by line.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/scenario.h"
#include "tests/common/child_program.h"
#include "tools/headless/json_line.h"

namespace corvane_test {
namespace {

// The input bytes and the JSON literal expected for them, enclosing quotation marks included.
struct EscapeCase {
  std::string utf8;
  std::string json;
};

TEST(JsonString, EscapesQuotesBackslashesAndEveryControlCharacter) {
  const EscapeCase cases[] = {
      {"plain text", "\"plain text\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"C:\\dir\\", "\"C:\\\\dir\\\\\""},
      {"a\nb\rc\td\be\ff", "\"a\\nb\\rc\\td\\be\\ff\""},
      {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\x7f\""},
      {std::string("nul\0byte", 8), "\"nul\\u0000byte\""},
      {"caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC", "\"caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC\""},  // UTF-8 as it is
  };
  for (const EscapeCase& c : cases) EXPECT_EQ(headless_tool::JsonString(c.utf8), c.json) << c.json;
  // The wide overload has to convert to UTF-8 as well as escape: U+00E9 becomes two bytes, U+65E5
  // three, and the newline its short escape.
  EXPECT_EQ(headless_tool::JsonString(std::wstring_view(L"\u00e9\u65e5\n")), "\"\xC3\xA9\xE6\x97\xA5\\n\"");
}

TEST(JsonLine, KeepsTheOrderOfItsKeys) {
  headless_tool::JsonLine line("window");
  // Add returns the line, so calls chain. The constructor's event name comes first, a braced pair
  // becomes an array, and an empty optional becomes null.
  line.Add("visible", true).Add("client", {423, 146}).Add("code", std::optional<int>()).Add("text", "x");
  EXPECT_EQ(line.Text(), "{\"event\":\"window\",\"visible\":true,\"client\":[423,146],\"code\":null,\"text\":\"x\"}");
}

// getline drops the newline and yields no empty string after a final one, so back() on the result
// is the last event.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class HeadlessToolTest : public ::testing::Test {
 protected:
  // The child's exit code and both of its output streams come back together, so a test can check
  // them after the run has ended.
  ToolResult Run(const std::vector<std::string>& args) { return RunTool(CORVANE_HEADLESS_PATH, args); }
  Scenario m_scenario;  // TMPDIR and the language for the child
};

// The whole output is compared, so a window or message box event would fail this test too.
TEST_F(HeadlessToolTest, AnEmptyCommandLineReportsOnlyTheExit) {
  const ToolResult r = Run({});
  EXPECT_EQ(r.nExitCode, 0);
  EXPECT_EQ(r.strOut, "{\"event\":\"exit\",\"code\":0,\"extract_dir_exists\":false}\n");
}

TEST_F(HeadlessToolTest, AFailureShowsTheWindowTheBoxAndTheEnd) {
  // A name with a quotation mark and a backslash travels escaped.
  const std::string missing = m_scenario.File("we\"ird\\name.mvk").string();
  const ToolResult r = Run({"--work-area", "800x600", missing});
  EXPECT_EQ(r.nExitCode, 0);
  std::string escaped = headless_tool::JsonString("Cannot open the mvk file " + missing);
  EXPECT_EQ(Lines(r.strOut),
            (std::vector<std::string>{
                R"({"event":"window","visible":false,"client":[423,146],"rect":[0,0,431,173],"state":"normal"})",
                R"({"event":"window","visible":false,"client":[423,146],"rect":[185,214,431,173],"state":"normal"})",
                R"({"event":"window","visible":true,"client":[423,146],"rect":[185,214,431,173],"state":"normal"})",
                R"({"event":"messagebox","caption":"Corvane","text":)" + escaped +
                    R"(,"detail":"No such file or directory","style":16,"answer":"ok","result":1})",
                R"({"event":"window","visible":false,"client":[423,146],"rect":[185,214,431,173],"state":"normal"})",
                R"({"event":"window-destroyed"})",
                R"({"event":"exit","code":0,"extract_dir_exists":false})",
            }));
}

TEST_F(HeadlessToolTest, ACompleteRunNamesTheDirectoryAndEndsWithItGone) {
  WritePackage(m_scenario.File("content.mvk"), ContentFiles(800, 600));
  const ToolResult r = Run({"--flash", "9.0", "--", m_scenario.File("content.mvk").string()});
  EXPECT_EQ(r.nExitCode, 2);  // the default user clicks the close box
  const std::vector<std::string> lines = Lines(r.strOut);
  // An assertion that stops the test, because back() below must not be called on an empty vector.
  ASSERT_FALSE(lines.empty());
  bool named = false;
  bool shownAtSettingsSize = false;
  for (const std::string& line : lines) {
    // The middle of the directory's name is left open, so the line is matched by its start, up to
    // "ZQ", and its end, from "MB/". The temporary path is inserted unescaped, which works only
    // while it has no character that JSON escapes.
    if (line.starts_with(R"({"event":"extract-dir","path":")" + m_scenario.Tmp().path().string() + "/ZQ") &&
        line.ends_with(R"(MB/","created":true})")) {
      named = true;
    }
    // The client size has to be the 800x600 given to ContentFiles, in an event where the window is
    // visible.
    if (line.starts_with(R"({"event":"window","visible":true,"client":[800,600])")) shownAtSettingsSize = true;
  }
  EXPECT_TRUE(named) << r.strOut;
  EXPECT_TRUE(shownAtSettingsSize) << r.strOut;
  EXPECT_EQ(lines.back(), R"({"event":"exit","code":2,"extract_dir_exists":false})");
}

// A work area that cannot hold the settings' window: the window takes the
// largest client area of their shape that fits, and the page is zoomed.
TEST_F(HeadlessToolTest, ASmallWorkAreaZoomsThePage) {
  WritePackage(m_scenario.File("content.mvk"), ContentFiles(800, 600));
  const ToolResult r = Run({"--flash", "9.0", "--work-area", "1024x600", m_scenario.File("content.mvk").string()});
  EXPECT_EQ(r.nExitCode, 2);
  const std::vector<std::string> lines = Lines(r.strOut);
  const auto zoom = std::find(lines.begin(), lines.end(), R"({"event":"zoom","percent":95})");
  const auto shown =
      std::find(lines.begin(), lines.end(),
                R"({"event":"window","visible":true,"client":[760,570],"rect":[128,2,768,597],"state":"normal"})");
  ASSERT_NE(zoom, lines.end()) << r.strOut;
  EXPECT_LT(zoom, shown) << r.strOut;
}

// An entry page that is not in the package is said, before the page of ours
// that names it is loaded in its place.
TEST_F(HeadlessToolTest, AMissingEntryPageIsSaid) {
  WritePackage(m_scenario.File("content.mvk"),
               {{"PXSettings.xml",
                 "<PXSettings><FlashVersion>6</FlashVersion><Width>800</Width><Height>600</Height>"
                 "<HtmlName>absent.html</HtmlName></PXSettings>"}});
  const ToolResult r = Run({"--flash", "9.0", m_scenario.File("content.mvk").string()});
  EXPECT_EQ(r.nExitCode, 2);
  const std::string said = R"({"event":"missing-page","name":"absent.html"})";
  const std::string loaded = R"({"event":"navigate","path":"about:blank"})";
  ASSERT_NE(r.strOut.find(said), std::string::npos) << r.strOut;
  EXPECT_GT(r.strOut.find(loaded), r.strOut.find(said)) << r.strOut;
}

TEST_F(HeadlessToolTest, ThePromptTakesTheScriptedAnswer) {
  // No Flash control: the program asks, the user cancels.
  WritePackage(m_scenario.File("content.mvk"), ContentFiles());
  const ToolResult r = Run({"--answer", "cancel", m_scenario.File("content.mvk").string()});
  EXPECT_EQ(r.nExitCode, 0);
  // Only the tail of the message box event is matched, which leaves the wording of the prompt free
  // to change.
  EXPECT_NE(r.strOut.find(R"("style":33,"answer":"cancel","result":2})"), std::string::npos) << r.strOut;
  EXPECT_EQ(Lines(r.strOut).back(), R"({"event":"exit","code":0,"extract_dir_exists":false})");
}

TEST_F(HeadlessToolTest, WithNothingToDoTheRunIsStoppedAndSaysSo) {
  WritePackage(m_scenario.File("content.mvk"), ContentFiles());
  const ToolResult r = Run({"--flash", "9.0", "--then", "none", m_scenario.File("content.mvk").string()});
  EXPECT_EQ(r.nExitCode, 124);
  const std::vector<std::string> lines = Lines(r.strOut);
  // Two lines must exist before size() - 2 is used as an index, since the unsigned subtraction
  // would wrap around.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], R"({"event":"stalled"})");
  // Stopped like a killed process, the run leaves its directory behind.
  EXPECT_EQ(lines.back(), R"({"event":"exit","code":null,"extract_dir_exists":true})");
  EXPECT_EQ(ListDirectory(m_scenario.Tmp().path()).size(), 1u);
  // The directory left by the stopped run is removed here by hand. Tmp() gives const access, hence
  // the cast.
  const_cast<TempDir&>(m_scenario.Tmp()).Clear();
}

struct KeyRunCase {
  std::vector<std::string> options;
  int exitCode;  // 124: the key left the program running, and the run was stopped there
};

// The page has the user's key first: a field takes Enter, a page may cancel
// either key, and only a key it leaves is OK (1) or Cancel (2).
TEST_F(HeadlessToolTest, AKeyGoesToThePageFirst) {
  WritePackage(m_scenario.File("content.mvk"), ContentFiles());
  const KeyRunCase cases[] = {
      {{"--then", "enter"}, 1},
      {{"--then", "esc"}, 2},
      {{"--focus", "text", "--then", "enter"}, 124},
      {{"--focus", "text", "--then", "esc"}, 2},
      {{"--page-cancels", "enter,esc", "--then", "esc"}, 124},
      {{"--page-cancels", "esc", "--then", "enter"}, 1},
      {{"--then", "tab"}, 124},
  };
  for (const KeyRunCase& c : cases) {
    std::vector<std::string> args{"--flash", "9.0"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(m_scenario.File("content.mvk").string());
    const ToolResult r = Run(args);
    EXPECT_EQ(r.nExitCode, c.exitCode) << r.strOut;
    const_cast<TempDir&>(m_scenario.Tmp()).Clear();  // what a stopped run leaves
  }
}

// The page's script shows its dialogs while it loads; each is a task
// dialog of the program's, and the page gets what was answered.
TEST_F(HeadlessToolTest, APagesDialogsAreAnsweredAsScripted) {
  WritePackage(m_scenario.File("content.mvk"), ContentFiles());
  const ToolResult r = Run({"--flash", "9.0", "--page-dialog", "confirm:Go on?", "--page-dialog", "prompt:Name?=you",
                            "--page-dialog", "alert*20:Again", "--answer", "ok", "--answer", "ok=Ada", "--answer",
                            "cancel", "--answer", "ok+check", m_scenario.File("content.mvk").string()});
  EXPECT_EQ(r.nExitCode, 2);
  const std::vector<std::string> lines = Lines(r.strOut);
  std::vector<std::string> boxes;
  std::vector<std::string> steps;
  for (const std::string& line : lines) {
    if (line.starts_with(R"({"event":"messagebox")")) boxes.push_back(line);
    if (line.starts_with(R"({"event":"page-step")")) steps.push_back(line);
  }
  // The confirm, the prompt and two alerts are shown; the second alert
  // lets the page go, and the other 18 are answered at once.
  ASSERT_EQ(boxes.size(), 4u) << r.strOut;
  EXPECT_EQ(boxes[1], R"({"event":"messagebox","caption":"Message from the page","text":"Name?","detail":"",)"
                      R"("style":0,"answer":"ok","result":1,"buttons":["OK","Cancel"],"button_ids":[1,2],)"
                      R"("check":"Prevent this page from creating more dialogs","checked":false,"input":"you",)"
                      R"("typed":"Ada"})");
  ASSERT_EQ(steps.size(), 22u) << r.strOut;
  EXPECT_EQ(steps[0], R"({"event":"page-step","kind":"confirm","text":"Go on?","accepted":true})");
  EXPECT_EQ(steps[1], R"({"event":"page-step","kind":"prompt","text":"Name?","accepted":true,"returned":"Ada"})");
  EXPECT_EQ(steps[21], R"({"event":"page-step","kind":"alert","text":"Again","accepted":false})");
}

// A busy page brings up the question; its End Corvane is the close box's
// Cancel, before the page has shown.
TEST_F(HeadlessToolTest, ABusyPageCanBeEndedFromTheQuestion) {
  WritePackage(m_scenario.File("content.mvk"), ContentFiles());
  const ToolResult r =
      Run({"--flash", "9.0", "--page-busy", "--answer", "button:101", m_scenario.File("content.mvk").string()});
  EXPECT_EQ(r.nExitCode, 2);
  EXPECT_NE(r.strOut.find(R"("buttons":["Stop the script","End Corvane","Wait"],"button_ids":[100,101,2])"),
            std::string::npos)
      << r.strOut;
  EXPECT_NE(r.strOut.find(R"({"event":"page-step","kind":"busy","stopped":false})"), std::string::npos);
  EXPECT_EQ(r.strOut.find(R"({"event":"window","visible":true)"), std::string::npos) << r.strOut;
}

// Names on older disks and in archives from other systems are often not
// UTF-8: such a package path and such a temporary folder are used as the
// bytes they are. What the user reads shows those bytes as U+FFFD.
TEST_F(HeadlessToolTest, PathsThatAreNotUtf8AreUsedAsTheyAre) {
  // 0xE9 opens a three-byte UTF-8 sequence that "m" cannot continue, so the name is not valid
  // UTF-8.
  const std::filesystem::path folder = m_scenario.Tmp().path() / "t\xE9mp";
  std::filesystem::create_directory(folder);
  // The folder is set before Run, so that the child starts with it as its temporary folder.
  m_scenario.SetTmpDir(folder);
  const std::filesystem::path package = m_scenario.File("caf\xE9.mvk");
  WritePackage(package, ContentFiles(800, 600));

  const ToolResult r = Run({"--flash", "9.0", "--", package.string()});
  EXPECT_EQ(r.nExitCode, 2) << r.strOut;  // the content showed; the user closed it
  // A package that could not be opened would show up as a message box, so there must be none.
  EXPECT_EQ(r.strOut.find("messagebox"), std::string::npos) << r.strOut;
  // The single bad byte is shown as EF BF BD, the UTF-8 form of U+FFFD, and the letters around it
  // stay.
  const std::string shownFolder = m_scenario.Tmp().path().string() + "/t\xEF\xBF\xBDmp/ZQ";
  EXPECT_NE(r.strOut.find(R"({"event":"extract-dir","path":")" + shownFolder), std::string::npos) << r.strOut;
  EXPECT_NE(r.strOut.find(R"(MB/","created":true})"), std::string::npos) << r.strOut;
  EXPECT_NE(r.strOut.find(R"({"event":"window","visible":true,"client":[800,600])"), std::string::npos) << r.strOut;
  // The directory was made in the folder named, and is gone again; no
  // folder of another name was made instead.
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  // Comparing the full listing also catches a sibling folder created under the replacement
  // spelling.
  EXPECT_EQ(ListDirectory(m_scenario.Tmp().path()), std::vector<std::string>{"t\xE9mp"});
  std::filesystem::remove(folder);

  // The error text follows the same rule: the expected path is pieced together from the part
  // before the bad byte, the replacement character and the extension.
  const ToolResult missing = Run({m_scenario.File("gone\xE9.mvk").string()});
  EXPECT_NE(missing.strOut.find("Cannot open the mvk file " + m_scenario.File("gone").string() + "\xEF\xBF\xBD.mvk"),
            std::string::npos)
      << missing.strOut;
}

// Arguments for one run and a part of the message that standard error must contain.
struct UsageCase {
  std::vector<std::string> args;
  const char* complaint;
};

TEST_F(HeadlessToolTest, BadOptionsAreUsageErrors) {
  const UsageCase cases[] = {
      {{"--answer", "maybe", "x.mvk"}, "bad value for --answer: maybe"},
      {{"--work-area", "800", "x.mvk"}, "bad value for --work-area: 800"},
      {{"--work-area", "0x600"}, "bad value for --work-area: 0x600"},
      {{"--then"}, "--then needs a value"},
      {{"--focus", "textfield", "x.mvk"}, "bad value for --focus: textfield"},
      {{"--focus", "text cancelled", "x.mvk"}, "bad value for --focus: text cancelled"},
      {{"--page-cancels", "enter,", "x.mvk"}, "bad value for --page-cancels: enter,"},
      {{"--page-cancels", "tab", "x.mvk"}, "bad value for --page-cancels: tab"},
      {{"--answer", "button:0", "x.mvk"}, "bad value for --answer: button:0"},
      {{"--answer", "ok+cheque", "x.mvk"}, "bad value for --answer: ok+cheque"},
      {{"--page-dialog", "alert", "x.mvk"}, "bad value for --page-dialog: alert"},
      {{"--page-dialog", "beep:x", "x.mvk"}, "bad value for --page-dialog: beep:x"},
      {{"--page-dialog", "alert*0:x", "x.mvk"}, "bad value for --page-dialog: alert*0:x"},
      {{"--colour", "x.mvk"}, "unknown option --colour"},
  };
  for (const UsageCase& c : cases) {
    const ToolResult r = Run(c.args);
    EXPECT_EQ(r.nExitCode, 64);
    EXPECT_TRUE(r.strOut.empty());
    EXPECT_NE(r.strErr.find(c.complaint), std::string::npos) << r.strErr;
  }
}

}  // namespace
}  // namespace corvane_test
