// mvktool under faults: a package that cannot be opened, a folder that
// already holds the files, a disk that fills up, and a pack that is
// interrupted. Each says what happened and leaves nothing half done.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include "tests/common/case_name.h"
#include "tests/common/child_program.h"
#include "tests/common/temp_dir.h"
#include "tests/common/zip_writer.h"

namespace {

namespace fs = std::filesystem;
using corvane_test::ReadFileBytes;
using corvane_test::TempDir;
using corvane_test::ToolResult;
using corvane_test::WriteFileBytes;
using corvane_test::ZipWriter;

ToolResult Mvktool(const std::vector<std::string>& args) { return corvane_test::RunTool(MVKTOOL_PATH, args); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The package path at which the reader cannot open a file, and the
// system's reason the tools must give.
struct UnopenableCase {
  const char* name;
  const char* command;
  void (*make)(const fs::path& at);
  int error;
};

void MakeNothing(const fs::path&) {}
void MakeDirectory(const fs::path& at) { fs::create_directory(at); }
void MakeFifo(const fs::path& at) { ::mkfifo(at.c_str(), 0600); }

class MvktoolUnopenable : public ::testing::TestWithParam<UnopenableCase> {};

// Code 20 is also the code of an archive that is already open; the tools
// say which it was.
TEST_P(MvktoolUnopenable, SaysTheFileCannotBeOpenedAndWhy) {
  TempDir dir;
  const fs::path package = dir / "package.mvk";
  GetParam().make(package);
  std::vector<std::string> args{GetParam().command, package.string()};
  if (std::strcmp(GetParam().command, "extract") == 0) args.push_back((dir / "out").string());
  const ToolResult r = Mvktool(args);
  const std::string said = r.strOut + r.strErr;
  EXPECT_NE(r.nExitCode, 0);
  EXPECT_TRUE(Contains(said, "cannot open it: " + std::string(std::strerror(GetParam().error)))) << said;
  EXPECT_FALSE(Contains(said, "already open")) << said;
  EXPECT_FALSE(fs::exists(dir / "out"));
  dir.Clear();
}

INSTANTIATE_TEST_SUITE_P(Cases, MvktoolUnopenable,
                         ::testing::Values(UnopenableCase{"ListMissing", "list", MakeNothing, ENOENT},
                                           UnopenableCase{"CheckMissing", "check", MakeNothing, ENOENT},
                                           UnopenableCase{"ExtractMissing", "extract", MakeNothing, ENOENT},
                                           UnopenableCase{"ListDirectory", "list", MakeDirectory, EISDIR},
                                           UnopenableCase{"CheckDirectory", "check", MakeDirectory, EISDIR},
                                           UnopenableCase{"ExtractDirectory", "extract", MakeDirectory, EISDIR},
                                           UnopenableCase{"ListFifo", "list", MakeFifo, ESPIPE},
                                           UnopenableCase{"ExtractFifo", "extract", MakeFifo, ESPIPE}),
                         corvane_test::CaseName{});

ZipWriter TwoFiles() {
  ZipWriter zip;
  zip.SetComment("Version2Encoding1");
  zip.Add("docs/readme.txt", "from the package");
  zip.Add("index.html", "<html>package</html>");
  return zip;
}

// A user's file where the package has one: nothing is written, the file is
// named, and --overwrite is what replaces it.
TEST(MvktoolExtract, RefusesToWriteOverAFileUnlessAsked) {
  TempDir dir;
  TwoFiles().WriteTo(dir / "p.mvk");
  const fs::path out = dir / "folder";
  fs::create_directory(out);
  WriteFileBytes(out / "index.html", "the user's own page");

  const ToolResult refused = Mvktool({"extract", (dir / "p.mvk").string(), out.string()});
  EXPECT_EQ(refused.nExitCode, 1);
  EXPECT_TRUE(Contains(refused.strErr, (out / "index.html").string())) << refused.strErr;
  EXPECT_TRUE(Contains(refused.strErr, "--overwrite")) << refused.strErr;
  EXPECT_EQ(ReadFileBytes(out / "index.html"), "the user's own page");
  EXPECT_FALSE(fs::exists(out / "readme.txt")) << "an entry before the clash was written";

  const ToolResult replaced = Mvktool({"extract", "--overwrite", (dir / "p.mvk").string(), out.string()});
  EXPECT_EQ(replaced.nExitCode, 0) << replaced.strErr;
  EXPECT_EQ(ReadFileBytes(out / "index.html"), "<html>package</html>");
  EXPECT_EQ(ReadFileBytes(out / "readme.txt"), "from the package");
  dir.Clear();
}

// A folder entry where the folder has one already: the extraction makes
// no folder that is there, so nothing is written over and nothing refused.
TEST(MvktoolExtract, AFolderAlreadyThereIsNoClash) {
  TempDir dir;
  ZipWriter zip = TwoFiles();
  zip.AddDirectory("docs/");
  zip.WriteTo(dir / "p.mvk");
  const fs::path out = dir / "folder";
  fs::create_directories(out / "docs");
  WriteFileBytes(out / "docs" / "mine.txt", "the user's own");

  const ToolResult r = Mvktool({"extract", (dir / "p.mvk").string(), out.string()});
  EXPECT_EQ(r.nExitCode, 0) << r.strErr;
  EXPECT_EQ(ReadFileBytes(out / "readme.txt"), "from the package");
  EXPECT_EQ(ReadFileBytes(out / "docs" / "mine.txt"), "the user's own");
  dir.Clear();
}

// A write that fails mid-file (here a file-size limit, which fails writes
// as a full disk does, also for root): the half-written file goes and the
// message gives the system's reason.
TEST(MvktoolExtract, FailedWriteRemovesTheFileAndSaysWhy) {
  TempDir dir;
  ZipWriter zip;
  zip.Add("small.txt", "small");
  zip.Add("big.bin", std::string(200000, 'b'));
  zip.WriteTo(dir / "p.mvk");
  const fs::path out = dir / "out";

  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limited = saved;
  limited.rlim_cur = 65536;
  auto previous = std::signal(SIGXFSZ, SIG_IGN);  // inherited: writes fail with EFBIG instead
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  const ToolResult r = Mvktool({"extract", (dir / "p.mvk").string(), out.string()});
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(r.nExitCode, 1);
  EXPECT_TRUE(Contains(r.strErr, "cannot extract entry 1 \"big.bin\": " + std::string(std::strerror(EFBIG))))
      << r.strErr;
  EXPECT_EQ(ReadFileBytes(out / "small.txt"), "small");
  EXPECT_FALSE(fs::exists(out / "big.bin")) << "the half-written file stayed";
  dir.Clear();
}

// A folder to pack whose one large file keeps pack busy for a while: a
// sparse file, large to read and deflate, small on disk.
fs::path BusyContent(const TempDir& dir, std::uintmax_t megabytes) {
  const fs::path content = dir / "content";
  fs::create_directory(content);
  WriteFileBytes(content / "PXSettings.xml", "<PXSettings/>");
  WriteFileBytes(content / "big.bin", "");
  fs::resize_file(content / "big.bin", megabytes * 1024 * 1024);
  return content;
}

// Whether pack's temporary file for out.mvk appears in `dir` (within ten
// seconds).
bool PartFileAppears(const fs::path& dir) {
  for (int i = 0; i < 1000; ++i) {
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().filename().string().rfind("out.mvk.part", 0) == 0) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

std::vector<std::string> NamesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Interrupted, pack removes its temporary file and ends as the signal
// would have ended it.
class MvktoolPackInterrupted : public ::testing::TestWithParam<int> {};

TEST_P(MvktoolPackInterrupted, RemovesItsTemporaryFile) {
  TempDir dir;
  const fs::path content = BusyContent(dir, 2000);
  const fs::path package = dir / "out.mvk";
  corvane_test::ChildProgram pack({MVKTOOL_PATH, "pack", content.string(), package.string()});
  ASSERT_TRUE(pack.Started());

  // Once the temporary file is there, the signal comes.
  EXPECT_TRUE(PartFileAppears(dir.path()));
  pack.Signal(GetParam());
  const std::optional<int> status = pack.WaitForExit(std::chrono::seconds(60));
  EXPECT_FALSE(status.has_value()) << "exit status " << status.value_or(-1);
  EXPECT_EQ(pack.TerminatingSignal(), GetParam()) << "0: still running";
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"content"});
  dir.Clear();
}

// Started under nohup, pack ignores the hangup of its terminal as the
// user asked, and makes its package.
TEST(MvktoolPackUnderNohup, FinishesAfterAHangup) {
  TempDir dir;
  const fs::path content = BusyContent(dir, 300);
  const fs::path package = dir / "out.mvk";
  corvane_test::ChildOptions quiet;
  quiet.quiet = true;  // nohup would write its output into a file where there is a terminal
  corvane_test::ChildProgram pack({"nohup", MVKTOOL_PATH, "pack", content.string(), package.string()}, {}, quiet);
  ASSERT_TRUE(pack.Started());
  EXPECT_TRUE(PartFileAppears(dir.path()));
  pack.Signal(SIGHUP);
  EXPECT_EQ(pack.WaitForExit(std::chrono::seconds(60)), 0) << "ended by signal " << pack.TerminatingSignal();
  EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"content", "out.mvk"}));
  EXPECT_EQ(Mvktool({"list", package.string()}).nExitCode, 0);
  dir.Clear();
}

INSTANTIATE_TEST_SUITE_P(Signals, MvktoolPackInterrupted, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
