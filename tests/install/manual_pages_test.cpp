// The installed manual pages: man formats them without a warning, the
// manual's index reads their NAME line, they have the sections a reader
// looks for, and mvktool's page describes every command that the tool has.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/common/child_program.h"
#include "tests/install/installed_tree.h"

namespace corvane_test {
namespace {

std::string PagePath(const std::string& program) {
  return (InstalledData() / "man" / "man1" / (program + ".1.gz")).string();
}

// The page as man shows it in a terminal of 80 columns, and man's warnings.
ToolResult FormatPage(const std::string& program) {
  const ScopedEnvironment terminal({{"MANWIDTH", "80"}, {"LC_ALL", "C.UTF-8"}, {"MANPAGER", "cat"}});
  return RunTool("man", {"--warnings", "--local-file", PagePath(program)});
}

class ManualPageTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ManualPageTest, FormatsWithoutWarnings) {
  const ToolResult page = FormatPage(GetParam());
  ASSERT_NE(page.nExitCode, -1) << "man is missing (man-db)";
  EXPECT_EQ(page.nExitCode, 0);
  EXPECT_EQ(page.strErr, "");
  for (const char* section :
       {"NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "ENVIRONMENT", "EXAMPLES", "SEE ALSO"}) {
    EXPECT_NE(page.strOut.find("\n" + std::string(section) + "\n"), std::string::npos) << section;
  }
}

// whatis and apropos find the page by the line lexgrog reads.
TEST_P(ManualPageTest, HasAnIndexLine) {
  const ToolResult index = RunTool("lexgrog", {PagePath(GetParam())});
  EXPECT_EQ(index.nExitCode, 0) << index.strOut << index.strErr;
  EXPECT_NE(index.strOut.find(": \"" + std::string(GetParam()) + " - "), std::string::npos) << index.strOut;
}

INSTANTIATE_TEST_SUITE_P(Pages, ManualPageTest, ::testing::Values("corvane", "mvktool"));

// Whether a line of `page` begins with `text` after its indentation, as the
// tag of a described item does.
bool HasLineStartingWith(const std::string& page, const std::string& text) {
  std::istringstream lines(page);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start != std::string::npos && line.compare(start, text.size(), text) == 0) return true;
  }
  return false;
}

// The commands and options are those of mvktool's own usage text: "usage:
// mvktool list PACKAGE", "       mvktool extract [--overwrite] PACKAGE
// DIRECTORY" and so on, up to the empty line.
TEST(MvktoolPage, DescribesEveryCommandAndOption) {
  const ToolResult usage = RunTool((InstalledPrefix() / "bin" / "mvktool").string(), {"--help"});
  ASSERT_EQ(usage.nExitCode, 0);
  const std::string page = FormatPage("mvktool").strOut;
  std::istringstream lines(usage.strOut);
  int commands = 0;
  for (std::string line; std::getline(lines, line) && !line.empty();) {
    std::istringstream words(line.substr(line.find("mvktool")));
    std::string program, command;
    words >> program >> command;
    ++commands;
    EXPECT_NE(page.find("mvktool " + command), std::string::npos) << command << " is not in the synopsis";
    if (!command.starts_with("-")) {
      EXPECT_NE(page.find("\n       " + command + " "), std::string::npos) << command << " has no description";
    }
    for (std::string word; words >> word;) {
      const std::size_t start = word.find("--");
      if (start == std::string::npos) continue;
      const std::string option = word.substr(start, word.find_first_of("]|", start) - start);
      EXPECT_TRUE(HasLineStartingWith(page, option)) << option << " of " << command << " is not described";
    }
  }
  EXPECT_GE(commands, 5);
}

}  // namespace
}  // namespace corvane_test
