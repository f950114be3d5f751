/*
 * Packs a folder with mvktool, checks and extracts the package, and compares the result with the
 * source. MakeSource() writes files that take different paths through packing, and
 * ExpectSameFiles() compares names, bytes, the read-only state and the modification times. The
 * fixture sets TZ to UTC for the whole test, because the time comparison holds only if packing and
 * extracting read the MS-DOS times in the same zone. A second test repeats the trip with other
 * version and encoding flags.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>

#include "tests/common/child_program.h"
#include "tests/common/scoped_env.h"
#include "tests/common/temp_dir.h"

namespace fs = std::filesystem;

namespace {

corvane_test::ToolResult Mvktool(const std::vector<std::string>& args) {
  return corvane_test::RunTool(MVKTOOL_PATH, args);
}

// A fixed seed gives the same bytes on every run, since the standard defines the output of
// mt19937; the cast keeps the low 8 bits of each number.
std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

std::string Text(std::size_t size) {
  std::string text;
  while (text.size() < size) text += "line " + std::to_string(text.size()) + " of a page\n";
  // The loop stops at or past the size, so the last line is cut to make the length exact.
  text.resize(size);
  return text;
}

// A source folder with the kinds of files packages hold.
void MakeSource(const fs::path& src) {
  fs::create_directory(src);
  corvane_test::WriteFileBytes(src / "PXSettings.xml",
                               "<PXSettings><FlashVersion>6</FlashVersion><Width>800</Width><Height>600</Height>"
                               "<HtmlName>index.html</HtmlName></PXSettings>");
  corvane_test::WriteFileBytes(src / "index.html", "<html><body>hello</body></html>");
  corvane_test::WriteFileBytes(src / "movie.swf", RandomBytes(300000, 1));  // stored: deflate does not help
  corvane_test::WriteFileBytes(src / "script.js", Text(1000000));           // deflated across many blocks
  corvane_test::WriteFileBytes(src / "block.bin", RandomBytes(65536, 2));   // exactly one read block
  corvane_test::WriteFileBytes(src / "empty.txt", "");
  corvane_test::WriteFileBytes(src / "\xE6\x97\xA5\xE6\x9C\xAC.html", "utf-8 name");
  // Written first and made read-only afterwards, as the write needs the permission.
  corvane_test::WriteFileBytes(src / "locked.txt", "read-only");
  ::chmod((src / "locked.txt").c_str(), 0444);
}

void ExpectSameFiles(const fs::path& src, const fs::path& out) {
  std::vector<std::string> srcNames, outNames;
  for (const auto& e : fs::directory_iterator(src)) srcNames.push_back(e.path().filename().string());
  for (const auto& e : fs::directory_iterator(out)) outNames.push_back(e.path().filename().string());
  std::sort(srcNames.begin(), srcNames.end());
  std::sort(outNames.begin(), outNames.end());
  // Both lists are sorted because directory order is unspecified. A mismatch leaves this function
  // only; the calling test goes on.
  ASSERT_EQ(outNames, srcNames);
  for (const auto& name : srcNames) {
    EXPECT_EQ(corvane_test::ReadFileBytes(out / name), corvane_test::ReadFileBytes(src / name)) << name;
    struct stat a = {}, b = {};
    ::stat((src / name).c_str(), &a);
    ::stat((out / name).c_str(), &b);
    // A source file its owner cannot write, such as locked.txt with mode 0444, must come back with
    // no write bit for anyone; for other files one write bit is enough.
    EXPECT_EQ((a.st_mode & S_IWUSR) == 0, (b.st_mode & 0222) == 0) << name << ": the read-only attribute";
    // Both sides read the MS-DOS time in UTC here: two-second steps.
    EXPECT_EQ(b.st_mtime, a.st_mtime - a.st_mtime % 2) << name;
  }
}

class MvktoolRoundTrip : public testing::Test {
 protected:
  ~MvktoolRoundTrip() override { m_tmp.Clear(); }
  corvane_test::TempDir m_tmp;
  // The MS-DOS times are local times when packed and UTC when extracted.
  corvane_test::ScopedEnv m_tz{"TZ", "UTC"};
};

// The size limit at the end is 565536 bytes: 300000 for the movie, 65536 for the block and 200000
// for all the rest. The script alone is 1000000 bytes, so the limit holds only if it was
// compressed.
TEST_F(MvktoolRoundTrip, PackCheckExtractGivesBackTheFiles) {
  MakeSource(m_tmp / "src");
  const auto packed = Mvktool({"pack", (m_tmp / "src").string(), (m_tmp / "p.mvk").string()});
  ASSERT_EQ(packed.nExitCode, 0) << packed.strErr;
  const auto checked = Mvktool({"check", (m_tmp / "p.mvk").string()});
  EXPECT_EQ(checked.nExitCode, 0) << checked.strOut;
  EXPECT_EQ(checked.strOut.find("warning"), std::string::npos) << checked.strOut;
  fs::create_directory(m_tmp / "out");
  const auto extracted = Mvktool({"extract", (m_tmp / "p.mvk").string(), (m_tmp / "out").string()});
  ASSERT_EQ(extracted.nExitCode, 0) << extracted.strOut << extracted.strErr;
  ExpectSameFiles(m_tmp / "src", m_tmp / "out");
  // Packing is streamed: the package is smaller than its text, and the
  // random movie is stored, not grown.
  EXPECT_LT(fs::file_size(m_tmp / "p.mvk"), 300000u + 65536u + 200000u);
}

TEST_F(MvktoolRoundTrip, OlderFormsFromTheFlags) {
  // The flags go to pack, which succeeds in every case; checkExit and line are what the check
  // command must then return and print.
  struct Case {
    std::vector<std::string> flags;
    int checkExit;
    const char* line;
  };
  const Case cases[] = {
      {{"--version", "0", "--encoding", "0"}, 0, "Encoding0: entry names in the OEM code page"},
      {{"--version", "1"}, 0, "version 1"},
      {{"--version", "3"}, 1, "error: Version3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The case before leaves its source, package and extracted files, and pack runs here without
    // --overwrite.
    m_tmp.Clear();
    fs::create_directory(m_tmp / "src");
    corvane_test::WriteFileBytes(m_tmp / "src" / "PXSettings.xml",
                                 "<PXSettings><FlashVersion>6</FlashVersion><Width>800</Width><Height>600</Height>"
                                 "<HtmlName>Page.HTML</HtmlName></PXSettings>");
    corvane_test::WriteFileBytes(m_tmp / "src" / "Page.HTML", Text(5000));
    std::vector<std::string> args = {"pack"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    args.push_back((m_tmp / "src").string());
    args.push_back((m_tmp / "p.mvk").string());
    ASSERT_EQ(Mvktool(args).nExitCode, 0);
    const auto checked = Mvktool({"check", (m_tmp / "p.mvk").string()});
    EXPECT_EQ(checked.nExitCode, c.checkExit) << checked.strOut;
    EXPECT_NE(checked.strOut.find(c.line), std::string::npos) << checked.strOut;
    // Version 3 can be packed but check reports it as an error, so only the other forms go on to
    // extraction.
    if (c.checkExit == 0) {
      fs::create_directory(m_tmp / "out");
      EXPECT_EQ(Mvktool({"extract", (m_tmp / "p.mvk").string(), (m_tmp / "out").string()}).nExitCode, 0);
      ExpectSameFiles(m_tmp / "src", m_tmp / "out");
    }
  }
}

}  // namespace
