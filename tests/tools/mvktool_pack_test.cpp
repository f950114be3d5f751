/*
 * Runs mvktool's pack command as a child program on a small source folder and checks its exit
 * code, its messages and what it leaves on disk. The fixture builds the folder in its constructor
 * and clears the temporary directory in its destructor, so each test starts from the same two
 * files. Outputs() lists whatever lies beside the source folder, which is how the tests notice
 * both an unwanted package and a leftover temporary file. Three exit codes are told apart: 0 for a
 * package made, 1 for a folder or target that is refused, 64 for wrong usage.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "tests/common/child_program.h"
#include "tests/common/temp_dir.h"

namespace fs = std::filesystem;

namespace {

corvane_test::ToolResult Mvktool(const std::vector<std::string>& args) {
  return corvane_test::RunTool(MVKTOOL_PATH, args);
}

class PackTest : public testing::Test {
 protected:
  PackTest() { MakeSource(); }
  // Also called between the cases of a test, after m_tmp.Clear(): create_directory makes one level
  // only, so the temporary directory itself has to exist.
  void MakeSource() {
    fs::create_directory(m_tmp / "src");
    corvane_test::WriteFileBytes(m_tmp / "src" / "PXSettings.xml", "<PXSettings/>");
    corvane_test::WriteFileBytes(m_tmp / "src" / "index.html", "<html></html>");
  }
  ~PackTest() override { m_tmp.Clear(); }

  std::string Src() const { return (m_tmp / "src").string(); }
  std::string Out() const { return (m_tmp / "out.mvk").string(); }
  // Everything in the test directory that is not the source folder.
  std::vector<std::string> Outputs() const {
    // The names come in directory order, which is unspecified. The tests compare against an empty
    // list or a single name, so no sorting is needed.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_tmp.path())) {
      if (entry.path().filename() != "src") names.push_back(entry.path().filename().string());
    }
    return names;
  }

  corvane_test::TempDir m_tmp;
};

TEST_F(PackTest, WritesTheFormatComment) {
  struct Case {
    std::vector<std::string> options;
    std::string comment;
  };
  // The last case gives the encoding before the version: the comment keeps its own order whatever
  // the order of the flags.
  const Case cases[] = {
      {{}, "Version2 Encoding1"},
      {{"--version", "3"}, "Version3 Encoding1"},
      {{"--encoding", "0", "--version", "1"}, "Version1 Encoding0"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"pack", "--overwrite"};  // the package of the case before
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(Src());
    args.push_back(Out());
    const auto result = Mvktool(args);
    ASSERT_EQ(result.nExitCode, 0) << result.strErr;
    const std::string bytes = corvane_test::ReadFileBytes(Out());
    // The end record closes the file: its comment length, then the comment.
    ASSERT_GE(bytes.size(), 22 + c.comment.size());
    EXPECT_EQ(bytes.substr(bytes.size() - c.comment.size()), c.comment);
    // "Version2 Encoding1" has 18 characters, so the last 18 bytes are the comment and the byte 20
    // from the end is the low byte of its two-byte little-endian length, here 18. The low byte is
    // enough for comments this short.
    EXPECT_EQ(static_cast<unsigned char>(bytes[bytes.size() - c.comment.size() - 2]), c.comment.size());
    EXPECT_EQ(Outputs(), std::vector<std::string>{"out.mvk"});
  }
}

TEST_F(PackTest, WrongUsage) {
  // Too few paths, too many, a version out of range or not a number, an option without its value
  // (the source path stands in its place), and an unknown option.
  const std::vector<std::vector<std::string>> cases = {
      {"pack"},
      {"pack", Src()},
      {"pack", Src(), Out(), "extra"},
      {"pack", "--version", "12", Src(), Out()},
      {"pack", "--version", "x", Src(), Out()},
      {"pack", "--encoding", Src(), Out()},
      {"pack", "--level", "9", Src(), Out()},
  };
  for (const auto& args : cases) {
    const auto result = Mvktool(args);
    EXPECT_EQ(result.nExitCode, 64) << testing::PrintToString(args);
    EXPECT_NE(result.strErr, "");
  }
  EXPECT_TRUE(Outputs().empty());
}

TEST_F(PackTest, RefusesWhatTheViewerCouldNotExtractAsIs) {
  // Each case adds one bad entry to an otherwise good folder through make, or also needs options
  // to be refused, and message is the part of the error output that tells its reason from the
  // others.
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    std::vector<std::string> options;
    std::string message;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& src) { fs::create_directory(src / "images"); }, {}, "is a folder"},
      {"names that collide",
       [](const fs::path& src) { corvane_test::WriteFileBytes(src / "INDEX.html", "x"); },
       {},
       "would be the same file"},
      {"letters beyond ASCII that collide",
       [](const fs::path& src) {
         // The two names differ only in the case of their last letter before the dot, a two-byte
         // UTF-8 sequence, so comparing names with ASCII case folding alone would not find this
         // clash.
         corvane_test::WriteFileBytes(src / "caf\xC3\xA9.txt", "x");
         corvane_test::WriteFileBytes(src / "CAF\xC3\x89.txt", "y");
       },
       {},
       "would be the same file"},
      {"a backslash",
       [](const fs::path& src) { corvane_test::WriteFileBytes(src / "a\\b.txt", "x"); },
       {},
       "would extract it as \"b.txt\""},
      {"a drive prefix",
       [](const fs::path& src) { corvane_test::WriteFileBytes(src / "C:x.txt", "x"); },
       {},
       "would extract it as \"x.txt\""},
      {"a name that is not UTF-8",
       [](const fs::path& src) { corvane_test::WriteFileBytes(src / "bad\xFF", "x"); },
       {},
       "not valid UTF-8"},
      {"a non-ASCII name for the OEM code page",
       [](const fs::path& src) { corvane_test::WriteFileBytes(src / "caf\xC3\xA9.txt", "x"); },
       {"--encoding", "0"},
       "must be ASCII"},
      {"a link to nowhere",
       [](const fs::path& src) { fs::create_symlink(src / "gone", src / "dangling"); },
       {},
       "not a regular file"},
      {"a name of blanks only",
       [](const fs::path& src) { corvane_test::WriteFileBytes(src / " ", "x"); },
       {},
       "the viewer would not extract it"},
      {"a trailing blank",
       [](const fs::path& src) { corvane_test::WriteFileBytes(src / "index.html ", "x"); },
       {},
       "would extract it as \"index.html\" (Windows drops the trailing dots and blanks of a name)"},
      {"a trailing dot",
       [](const fs::path& src) { corvane_test::WriteFileBytes(src / "page.html.", "x"); },
       {},
       "would extract it as \"page.html\" (Windows drops the trailing dots and blanks of a name)"},
      {"a name of dots only",
       [](const fs::path& src) { corvane_test::WriteFileBytes(src / "...", "x"); },
       {},
       "the viewer would not extract it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An existing package stays as it was when packing fails.
    corvane_test::WriteFileBytes(Out(), "old package");
    c.make(m_tmp / "src");
    // With --overwrite the old package is no reason to refuse, so the failure has to come from the
    // folder's content.
    std::vector<std::string> args = {"pack", "--overwrite"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(Src());
    args.push_back(Out());
    const auto result = Mvktool(args);
    EXPECT_EQ(result.nExitCode, 1);
    // All cases exit with 1, so the message is what shows that the folder was refused for the
    // intended reason.
    EXPECT_NE(result.strErr.find(c.message), std::string::npos) << result.strErr;
    EXPECT_EQ(corvane_test::ReadFileBytes(Out()), "old package");
    EXPECT_EQ(Outputs(), std::vector<std::string>{"out.mvk"});
    // Removes this case's bad entry along with the old package; left in place, it could make the
    // next case fail for the wrong reason.
    m_tmp.Clear();
    MakeSource();
  }
}

TEST_F(PackTest, NeverWritesIntoItsOwnFolder) {
  const auto before = m_tmp.Entries();
  // A new name in the folder, a source file that packing would replace, and a path that reaches
  // the folder through "/./", which a plain comparison of the path's parent with the folder's text
  // would miss.
  for (const std::string& package : {Src() + "/out.mvk", Src() + "/index.html", Src() + "/./x.mvk"}) {
    const auto result = Mvktool({"pack", Src(), package});
    EXPECT_EQ(result.nExitCode, 1) << package;
    EXPECT_NE(result.strErr.find("outside the folder"), std::string::npos) << result.strErr;
  }
  EXPECT_EQ(m_tmp.Entries(), before);
  EXPECT_EQ(corvane_test::ReadFileBytes(m_tmp / "src" / "index.html"), "<html></html>");
}

TEST_F(PackTest, WarnsWithoutSettingsDocument) {
  // A missing settings document is only a warning: the message goes to the error output, yet the
  // exit code is 0 and the package is made.
  fs::remove(m_tmp / "src" / "PXSettings.xml");
  const auto result = Mvktool({"pack", Src(), Out()});
  EXPECT_EQ(result.nExitCode, 0);
  EXPECT_NE(result.strErr.find("no PXSettings.xml"), std::string::npos) << result.strErr;
  EXPECT_TRUE(fs::exists(Out()));
}

}  // namespace
