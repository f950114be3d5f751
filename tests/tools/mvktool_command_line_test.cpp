// mvktool's command line as Unix tools have theirs, one row a command line:
// help and version on standard output with 0, options anywhere and "--"
// ending them, wrong usage with 64 and what is wrong, and each message in a
// user's words with the system's reason or the reader's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/child_program.h"
#include "tests/common/temp_dir.h"
#include "tests/common/zip_writer.h"

namespace {

namespace fs = std::filesystem;
using corvane_test::TempDir;
using corvane_test::ToolResult;
using corvane_test::ZipWriter;

struct Row {
  const char* why;
  // Arguments; "$" begins a name in the test's folder: $p.mvk (a package),
  // $damaged.mvk (its entry 1 "bad.txt" with a wrong CRC-32), $junk.mvk (no
  // ZIP archive), $src (a folder to pack), $file (a plain file).
  std::vector<std::string> args;
  int exit;
  const char* out;                // what standard output holds; null: nothing
  const char* err;                // what standard error holds; null: nothing
  const char* absent = nullptr;   // a name in the folder that is not there afterwards
  const char* present = nullptr;  // one that is
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.why; }

const Row kRows[] = {
    // Help and version.
    {"help", {"--help"}, 0, "usage: mvktool list PACKAGE\n", nullptr},
    {"short help",
     {"-h"},
     0,
     "       mvktool pack [--version N] [--encoding N] [--overwrite] DIRECTORY PACKAGE\n",
     nullptr},
    {"version", {"--version"}, 0, "mvktool 2.1.1.0\n", nullptr},
    {"help of a command", {"list", "--help"}, 0, "usage: mvktool list PACKAGE\n", nullptr},
    {"short help of a command", {"extract", "-h"}, 0, "  --overwrite  replace the files", nullptr},
    {"help among the arguments", {"pack", "$src", "--help", "$new.mvk"}, 0, "  --encoding N", nullptr, "new.mvk"},
    // Wrong usage.
    {"no command", {}, 64, nullptr, "mvktool: no command\nusage: mvktool list PACKAGE\n"},
    {"unknown command", {"unpack", "$p.mvk"}, 64, nullptr, "mvktool: unknown command unpack\n"},
    {"unknown option",
     {"extract", "--force", "$p.mvk", "$out"},
     64,
     nullptr,
     "mvktool extract: unknown option --force\nusage: mvktool extract [--overwrite] PACKAGE DIRECTORY\n",
     "out"},
    {"an option of another command",
     {"check", "--overwrite", "$p.mvk"},
     64,
     nullptr,
     "mvktool check: unknown option --overwrite\n"},
    {"a value that is missing",
     {"pack", "$src", "$new.mvk", "--version"},
     64,
     nullptr,
     "mvktool pack: --version needs a value\n",
     "new.mvk"},
    {"a value that is no digit",
     {"pack", "--encoding=utf8", "$src", "$new.mvk"},
     64,
     nullptr,
     "mvktool pack: --encoding takes one digit, not \"utf8\"\n",
     "new.mvk"},
    {"a value for a flag",
     {"extract", "--overwrite=yes", "$p.mvk", "$out"},
     64,
     nullptr,
     "mvktool extract: --overwrite takes no value\n",
     "out"},
    {"too many arguments", {"list", "$p.mvk", "$junk.mvk"}, 64, nullptr, "mvktool list: too many arguments\n"},
    {"too few arguments", {"extract", "$p.mvk"}, 64, nullptr, "mvktool extract: too few arguments\n"},
    // Options anywhere, and "--".
    {"an option after the arguments",
     {"extract", "$p.mvk", "$out", "--overwrite"},
     0,
     nullptr,
     nullptr,
     nullptr,
     "out/index.html"},
    {"a value after an equals sign",
     {"pack", "$src", "--version=1", "$new.mvk"},
     0,
     "files packed into",
     nullptr,
     nullptr,
     "new.mvk"},
    {"after --, a name that begins with a dash",
     {"list", "--", "--help"},
     2,
     nullptr,
     "mvktool: --help: cannot open it: No such file or directory\n"},
    // Messages.
    {"a missing package",
     {"list", "$missing.mvk"},
     2,
     nullptr,
     "missing.mvk: cannot open it: No such file or directory\n"},
    {"a folder", {"extract", "$src", "$out"}, 2, nullptr, "src: cannot open it: Is a directory\n", "out"},
    {"no package",
     {"list", "$junk.mvk"},
     2,
     nullptr,
     "junk.mvk: not a package: The central directory was not found in the archive.\n"},
    {"a directory that cannot be made",
     {"extract", "$p.mvk", "$file/out"},
     1,
     nullptr,
     "file/out: cannot create the directory: Not a directory\n"},
    {"a damaged entry",
     {"extract", "$damaged.mvk", "$out"},
     2,
     nullptr,
     "damaged.mvk: entry 1 \"bad.txt\" is damaged: Bad CRC. (its file is removed)\n",
     "out/bad.txt",
     "out/a.txt"},
    {"a package that is there",
     {"pack", "$src", "$p.mvk"},
     1,
     nullptr,
     "p.mvk is already there; nothing was written (--overwrite replaces it)\n"},
    {"a package that is there, replaced", {"pack", "--overwrite", "$src", "$p.mvk"}, 0, "2 files packed into", nullptr},
};

class MvktoolCommandLine : public ::testing::TestWithParam<Row> {};

TEST_P(MvktoolCommandLine, BehavesAsAUnixTool) {
  const Row& row = GetParam();
  TempDir dir;
  ZipWriter package;
  package.SetComment("Version2Encoding1");
  package.Add("index.html", "<html></html>");
  package.WriteTo(dir / "p.mvk");
  ZipWriter damaged;
  damaged.Add("a.txt", "first");
  corvane_test::ZipEntrySpec& bad = damaged.Add("bad.txt", std::string(3000, 'x'));
  bad.local.crc32 = bad.central.crc32 = 0xDEADBEEF;
  damaged.WriteTo(dir / "damaged.mvk");
  corvane_test::WriteFileBytes(dir / "junk.mvk", "not a zip archive\n");
  corvane_test::WriteFileBytes(dir / "file", "a plain file");
  fs::create_directory(dir / "src");
  corvane_test::WriteFileBytes(dir / "src" / "PXSettings.xml", "<PXSettings/>");
  corvane_test::WriteFileBytes(dir / "src" / "index.html", "<html></html>");
  const std::string before = corvane_test::ReadFileBytes(dir / "p.mvk");

  std::vector<std::string> args;
  for (const std::string& arg : row.args) args.push_back(arg.starts_with("$") ? (dir / arg.substr(1)).string() : arg);
  const ToolResult r = corvane_test::RunTool(MVKTOOL_PATH, args);
  EXPECT_EQ(r.nExitCode, row.exit) << r.strErr;
  if (row.out == nullptr) {
    EXPECT_EQ(r.strOut, "");
  } else {
    EXPECT_NE(r.strOut.find(row.out), std::string::npos) << r.strOut;
  }
  if (row.err == nullptr) {
    EXPECT_EQ(r.strErr, "");
  } else {
    EXPECT_NE(r.strErr.find(row.err), std::string::npos) << r.strErr;
  }
  if (row.absent != nullptr) {
    EXPECT_FALSE(fs::exists(dir / row.absent)) << row.absent;
  }
  if (row.present != nullptr) {
    EXPECT_TRUE(fs::exists(dir / row.present)) << row.present;
  }
  // The package is replaced only when asked.
  if (std::find(row.args.begin(), row.args.end(), "--overwrite") == row.args.end()) {
    EXPECT_EQ(corvane_test::ReadFileBytes(dir / "p.mvk"), before);
  }
  dir.Clear();
}

INSTANTIATE_TEST_SUITE_P(Rows, MvktoolCommandLine, ::testing::ValuesIn(kRows), [](const auto& info) {
  std::string name;
  for (const char c : std::string(info.param.why)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

}  // namespace
