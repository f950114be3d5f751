// mvktool list and extract, run as the user runs them: exit statuses, the
// lines they print, and what lands in the directory.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/common/child_program.h"
#include "tests/common/temp_dir.h"
#include "tests/common/zip_writer.h"

namespace {

using corvane_test::kFlagDataDescriptor;
using corvane_test::TempDir;
using corvane_test::ToolResult;
using corvane_test::ZipWriter;

ToolResult Mvktool(const std::vector<std::string>& args) { return corvane_test::RunTool(MVKTOOL_PATH, args); }

// Entry 0 is a name in a folder with UTF-8 letters, entry 1 a stored page with attributes of its
// own (0x21). Tests change entry 0 by its index, and what they add starts at index 2, which is the
// number the messages expect, so a new entry here would shift both.
ZipWriter Package() {
  ZipWriter zip;
  zip.SetComment("Version2Encoding1");
  zip.Add("docs/caf\xC3\xA9.txt", "coffee");
  zip.Add("index.html", "<html></html>", corvane_test::kStored).externalAttributes = 0x21;
  return zip;
}

TEST(MvktoolList, ShowsTheCommentAndEveryEntry) {
  TempDir dir;
  ZipWriter zip = Package();
  // Only entry 0 gets a date, so entry 1 shows what ZipWriter writes by default, 1980-01-01
  // 00:00:00. The seconds must be even: an MS-DOS time counts in steps of two, and 6 comes back as
  // 6 while 7 could not.
  zip.Entry(0).dosDate = corvane_test::DosDate(2001, 2, 3);
  zip.Entry(0).dosTime = corvane_test::DosTime(4, 5, 6);
  zip.Add("bad\x1b[31m", "x");
  zip.WriteTo(dir / "p.mvk");
  const ToolResult r = Mvktool({"list", (dir / "p.mvk").string()});
  EXPECT_EQ(r.nExitCode, 0) << r.strErr;
  EXPECT_NE(r.strOut.find("comment: Version2Encoding1\n"), std::string::npos) << r.strOut;
  const std::string crc = [] {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", corvane_test::Crc32("coffee"));
    return std::string(text);
  }();
  // The row is matched in pieces. This one holds index 0 and method 8 (deflate); the next starts
  // at the size, 6 for "coffee". The compressed size between them is left out because it depends
  // on how the data was deflated. The stored entry below has no such gap: both its sizes are 13,
  // the length of "<html></html>".
  EXPECT_NE(r.strOut.find("    0      8 "), std::string::npos) << r.strOut;
  EXPECT_NE(r.strOut.find(" 6 " + crc + " 00000020 2001-02-03 04:05:06  docs\\caf\xC3\xA9.txt\n"), std::string::npos)
      << r.strOut;
  EXPECT_NE(r.strOut.find("    1      0         13           13 "), std::string::npos) << r.strOut;
  EXPECT_NE(r.strOut.find("00000021 1980-01-01 00:00:00  index.html\n"), std::string::npos) << r.strOut;
  EXPECT_NE(r.strOut.find("  bad\\x1B[31m\n"), std::string::npos) << r.strOut;  // no escape reaches the terminal
  dir.Clear();
}

TEST(MvktoolExtract, ExtractsEveryEntryFlattened) {
  TempDir dir;
  Package().WriteTo(dir / "p.mvk");
  const ToolResult r = Mvktool({"extract", (dir / "p.mvk").string(), (dir / "out").string()});
  EXPECT_EQ(r.nExitCode, 0) << r.strErr;
  // The folder "docs" is gone from the name, and "out", which did not exist before, was made by
  // extract.
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"out", "out/caf\xC3\xA9.txt", "out/index.html", "p.mvk"}));
  EXPECT_EQ(corvane_test::ReadFileBytes(dir / "out" / "caf\xC3\xA9.txt"), "coffee");
  dir.Clear();
}

TEST(MvktoolExtract, ExitStatusSaysHowItEnded) {
  TempDir dir;
  const std::string package = (dir / "p.mvk").string();
  const std::string out = (dir / "out").string();
  struct Case {
    const char* szWhat;
    std::function<void(ZipWriter&)> change;
    int nExit;
    const char* szMessage;
    long nLines;  // on standard error
  };
  const Case cases[] = {
      {"an entry that cannot be created", [](ZipWriter& z) { z.Add("folder/", "not a directory"); }, 1,
       "cannot extract entry 2 \"folder\\\": Is a directory", 1},
      {"a damaged entry", [](ZipWriter& z) { z.Add("bad.txt", "x").rawData = std::string("\x07\x00", 2); }, 2,
       "entry 2 \"bad.txt\" is damaged: Data error (zlib library error). (its file is removed)", 1},
      {"a false result, then the descriptor check at closing",
       [](ZipWriter& z) {
         z.Add("stop/", "x").flags = kFlagDataDescriptor;
         z.Add("never.txt", "n");
       },
       2, "damaged: Damaged or incompatible zip file.", 2},
  };
  for (const Case& c : cases) {
    ZipWriter zip = Package();
    c.change(zip);
    zip.WriteTo(package);
    const ToolResult r = Mvktool({"extract", package, out});
    EXPECT_EQ(r.nExitCode, c.nExit) << c.szWhat;
    EXPECT_NE(r.strErr.find(c.szMessage), std::string::npos) << c.szWhat << ": " << r.strErr;
    EXPECT_EQ(std::count(r.strErr.begin(), r.strErr.end(), '\n'), c.nLines) << c.szWhat << ": " << r.strErr;
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "never.txt"));
    dir.Clear();
  }
}

TEST(MvktoolExtract, BadInputGetsOneLineAndNoCrash) {
  TempDir dir;
  corvane_test::WriteFileBytes(dir / "junk", std::string(100, 'j'));
  const std::string out = (dir / "out").string();
  const std::vector<std::vector<std::string>> runs = {
      {"extract"}, {"extract", "only-one"}, {"extract", "", out}, {"list"}, {"list", "a", "b"},
  };
  for (const auto& args : runs) EXPECT_EQ(Mvktool(args).nExitCode, 64);
  for (const char* command : {"list", "extract"}) {
    std::vector<std::string> args = {command, (dir / "missing.mvk").string()};
    if (std::string(command) == "extract") args.push_back(out);
    ToolResult r = Mvktool(args);
    EXPECT_EQ(r.nExitCode, 2);
    EXPECT_EQ(std::count(r.strErr.begin(), r.strErr.end(), '\n'), 1) << r.strErr;
    args[1] = (dir / "junk").string();
    r = Mvktool(args);
    EXPECT_EQ(r.nExitCode, 2);
    EXPECT_NE(r.strErr.find("not a package: The central directory was not found in the archive."), std::string::npos)
        << r.strErr;
  }
  dir.Clear();
}

}  // namespace
