// corvane --help and --version, as a user types them: an answer on standard
// output and exit status 0, but only when the whole command line is exactly
// that and no file of that name is there; anything else is a package path.
// No display is needed (and none is given: a package path then ends the run
// with 0 and prints nothing).

#include <gtest/gtest.h>

#include <string>

#include "tests/common/case_name.h"
#include "tests/common/child_program.h"
#include "tests/common/temp_dir.h"
#include "tests/desktop/sanitizer_options.h"

namespace corvane_test {
namespace {

struct AnswerCase {
  const char* name;
  const char* language;   // LANGUAGE
  const char* arguments;  // after the program's name, as the shell splits them
  bool fileCalledHelp;    // a file "--help" in the working folder
  const char* out;        // standard output; the start of it for the usage
  bool whole;             // `out` is all of it
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class HelpAndVersion : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(HelpAndVersion, AnswerOnlyTheirOwnCommandLine) {
  const AnswerCase& c = GetParam();
  TempDir folder;
  if (c.fileCalledHelp) WriteFileBytes(folder / "--help", "not a package");
  std::map<std::string, std::string> environment;
  PutSanitizerOptions(environment);
  std::string command = "cd '" + folder.path().string() +
                        "' && exec env DISPLAY= WAYLAND_DISPLAY= LANGUAGE=" + c.language + " TMPDIR='" +
                        folder.path().string() + "'";
  for (const auto& [name, value] : environment) command += " " + name + "='" + value + "'";
  command += std::string(" '") + CORVANE_PATH + "' " + c.arguments;
  const ToolResult r = RunTool("sh", {"-c", command});
  EXPECT_EQ(r.nExitCode, 0) << r.strErr;
  if (c.whole) {
    EXPECT_EQ(r.strOut, c.out);
  } else {
    EXPECT_TRUE(r.strOut.starts_with(c.out)) << r.strOut;
    EXPECT_NE(r.strOut.find("--version"), std::string::npos) << r.strOut;
  }
  if (c.fileCalledHelp) std::filesystem::remove(folder / "--help");
  EXPECT_TRUE(folder.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(CommandLines, HelpAndVersion,
                         ::testing::Values(AnswerCase{"Help", "en", "--help", false, "Usage: corvane PACKAGE\n", false},
                                           AnswerCase{"HelpInGerman", "de", "--help", false, "Aufruf: corvane PAKET\n",
                                                      false},
                                           AnswerCase{"HelpInJapanese", "ja", "--help", false,
                                                      "\xE4\xBD\xBF\xE3\x81\x84\xE6\x96\xB9: corvane ", false},
                                           AnswerCase{"Version", "en", "--version", false, "corvane 2.1.1.0\n", true},
                                           // A package of that name is opened, as every command line is a path.
                                           AnswerCase{"AFileOfThatName", "en", "--help", true, "", true},
                                           AnswerCase{"MoreThanTheOption", "en", "--help me", false, "", true},
                                           AnswerCase{"AShortOption", "en", "-h", false, "", true},
                                           AnswerCase{"ABlankAfter", "en", "'--version '", false, "", true}),
                         corvane_test::CaseName{});

}  // namespace
}  // namespace corvane_test
