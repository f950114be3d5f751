// Worker threads against the order of the entries. For a failure at entry i
// of n, of every kind, the extraction by workers has the outcome of the one
// in entry order, and leaves the same directory: entries 0 to i-1 and what
// entry i itself leaves, none of the entries after it, although they were
// written first (the failing entry is the largest).

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "package/extraction_course.h"
#include "package/package_opening.h"
#include "package/parallel_extraction.h"
#include "tests/package/zip_test_support.h"

namespace corvane_test {
namespace {

namespace fs = std::filesystem;

constexpr int kWorkers = 4;
constexpr std::size_t kLarge = 3 << 20;
// A file-size limit makes writes beyond it fail, as a full disk would.
constexpr rlim_t kFileSizeLimit = 2 << 20;

// Word-like text that deflates as page text does, the same on every run.
std::string Text(std::size_t size, unsigned seed) {
  std::string text;
  text.reserve(size);
  unsigned state = seed;
  while (text.size() < size) {
    state = state * 1103515245u + 12345u;
    text += "word" + std::to_string((state >> 16) % 4000) + ((state & 7) == 0 ? ".\n" : " ");
  }
  text.resize(size);
  return text;
}

class ScopedWorkers {
 public:
  explicit ScopedWorkers(int count) : m_nPrevious(pkg::GetExtractionWorkers()) { pkg::SetExtractionWorkers(count); }
  ~ScopedWorkers() { pkg::SetExtractionWorkers(m_nPrevious); }

 private:
  int m_nPrevious;
};

// What is in the directory: each name with its content (its size and CRC-32
// when it is long), "/" for a directory, and " (read-only)" after a file
// without write permission.
std::map<std::string, std::string> Disk(const fs::path& out) {
  std::map<std::string, std::string> disk;
  for (const fs::directory_entry& entry : fs::directory_iterator(out)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory()) {
      disk[name] = "/";
      continue;
    }
    struct stat st {};
    ::lstat(entry.path().c_str(), &st);
    std::string content = ReadFileBytes(entry.path());
    if (content.size() > 64)
      content = std::to_string(content.size()) + " bytes, CRC-32 " + std::to_string(Crc32(content));
    disk[name] = content + ((st.st_mode & 0222) == 0 ? " (read-only)" : "");
  }
  return disk;
}

struct Outcome {
  int nEntryCount = 0;
  int nExtracted = 0;
  bool bEntryFailed = false;
  std::string strFailedName;
  DWORD dwFileError = 0;
  int nRaised = kNoException;
  bool bRaisedOnClose = false;
  bool bClosed = false;
  std::map<std::string, std::string> disk;
};

void ExpectSame(const Outcome& a, const Outcome& b) {
  EXPECT_EQ(a.nExtracted, b.nExtracted);
  EXPECT_EQ(a.bEntryFailed, b.bEntryFailed);
  EXPECT_EQ(a.strFailedName, b.strFailedName);
  EXPECT_EQ(a.dwFileError, b.dwFileError);
  EXPECT_EQ(a.nRaised, b.nRaised);
  EXPECT_EQ(a.bRaisedOnClose, b.bRaisedOnClose);
  EXPECT_EQ(a.bClosed, b.bClosed);
  EXPECT_EQ(a.disk, b.disk);
}

// A course that wants some entries sooner, notes what it is told, and can
// stop the extraction at an entry.
class RecordingCourse : public pkg::ExtractionCourse {
 public:
  RecordingCourse(const qk_zp::ZipArchive& archive, const std::vector<int>& wanted, int stopAfter = -1)
      : pkg::ExtractionCourse(pkg::FlatEntryTargets(archive)), m_nStopAfter(stopAfter) {
    for (int index : wanted) Prefer(index);
  }
  void EntryWritten(int index) override {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_written.push_back(index);
    m_last[index] = true;
    if (index == m_nStopAfter) Stop();
  }
  void EntryWithdrawn(int index) override {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_last[index] = false;
  }
  // In the order told.
  std::vector<int> Written() const { return m_written; }
  // Told written, and not withdrawn since.
  std::set<int> OnDisk() const {
    std::set<int> onDisk;
    for (const auto& [index, written] : m_last) {
      if (written) onDisk.insert(index);
    }
    return onDisk;
  }

 private:
  const int m_nStopAfter;
  mutable std::mutex m_mutex;
  std::vector<int> m_written;
  std::map<int, bool> m_last;
};

// The entries from `first` on (those beyond the archive's are not wanted).
std::vector<int> From(int first) {
  std::vector<int> indices;
  for (int i = first; i < 64; ++i) indices.push_back(i);
  return indices;
}

Outcome Extract(const ZipWriter& zip, int workers, bool limitFileSize, const std::vector<int>& wanted = {},
                std::set<int>* told = nullptr) {
  const ScopedWorkers scoped(workers);
  TempDir dir;
  ArchiveOnDisk archive(dir);
  EXPECT_EQ(archive.Open(zip), kNoException);
  std::optional<RecordingCourse> course;
  if (told) course.emplace(archive.zip, wanted);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  if (limitFileSize) {
    rlimit limited = saved;
    limited.rlim_cur = kFileSizeLimit;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  const pkg::Extraction extraction =
      pkg::ExtractEveryEntry(archive.zip, archive.OutText() + L"/", course ? &*course : nullptr);
  if (course) *told = course->OnDisk();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  Outcome outcome;
  outcome.nEntryCount = extraction.nEntryCount;
  outcome.nExtracted = extraction.nExtracted;
  outcome.bEntryFailed = extraction.bEntryFailed;
  outcome.strFailedName = extraction.strFailedName;
  outcome.dwFileError = extraction.dwFileError;
  outcome.nRaised = extraction.raised ? extraction.raised->GetCode() : kNoException;
  outcome.bRaisedOnClose = extraction.bRaisedOnClose;
  outcome.bClosed = archive.zip.GetEntryCount() == 0;
  outcome.disk = Disk(archive.Out());
  return outcome;
}

constexpr int kFailing = 5;

// Entries 0 to 4 before the failing one: files, one read-only, a directory.
void AddEarlier(ZipWriter& zip) {
  zip.Add("e0.txt", "entry 0");
  zip.Add("docs/Clash", "read-only").externalAttributes = kAttrReadOnly | kAttrArchive;
  zip.AddDirectory("Folder/");
  zip.Add("e3.txt", Text(5000, 3));
  zip.Add("e4.bin", Text(7000, 4), kStored);
}

// Entries after the failing one, smaller, so that they are written first:
// files, a large one, a directory, two of one name by the Windows rule.
void AddLater(ZipWriter& zip) {
  zip.Add("later0.txt", "later 0");
  zip.Add("later1.txt", Text(1 << 20, 11));
  zip.AddDirectory("later2/");
  zip.Add("later3.bin", Text(9000, 13), kStored);
  zip.Add("Later4.txt", "first");
  zip.Add("x/LATER4.TXT", "second");
  zip.Add("later5.txt", "later 5");
}

const std::set<std::string> kEarlier = {"e0.txt", "Clash", "Folder", "e3.txt", "e4.bin"};

struct FailureCase {
  const char* szName;
  void (*failing)(ZipWriter& zip);
  // What the failing entry leaves in the directory itself.
  std::set<std::string> left;
  bool bLimitFileSize = false;
};

const FailureCase kFailures[] = {
    {"ReadOnlyNameMetAgain", [](ZipWriter& z) { z.Add("x/CLASH", "replaced?"); }, {}},
    {"DirectoryNameMetAgain", [](ZipWriter& z) { z.Add("folder", "a file?"); }, {}},
    {"NameEndingWithASeparator", [](ZipWriter& z) { z.Add("trailing/", "a file?"); }, {"trailing"}},
    {"BadCrcOfALargeEntry",
     [](ZipWriter& z) {
       ZipEntrySpec& e = z.Add("failing.txt", Text(kLarge, 5));
       e.local.crc32 = 0x1234;
       e.central.crc32 = 0x1234;
     },
     {"failing.txt"}},
    {"DamagedDeflateDataNearTheEnd",
     [](ZipWriter& z) {
       const std::string text = Text(kLarge, 5);
       std::string raw = RawDeflate(text);
       for (std::size_t i = raw.size() * 9 / 10; i < raw.size() * 9 / 10 + 64; ++i) raw[i] = '\xFF';
       z.Add("failing.txt", text).rawData = raw;
     },
     {"failing.txt"}},
    {"DeflateStreamEndsBeforeItsSize",
     [](ZipWriter& z) {
       ZipEntrySpec& e = z.Add("failing.txt", Text(kLarge, 5));
       e.local.uncompressedSize = kLarge + 100;
       e.central.uncompressedSize = kLarge + 100;
     },
     {"failing.txt"}},
    {"StoredDataRunsOut",
     [](ZipWriter& z) {
       ZipEntrySpec& e = z.Add("failing.bin", Text(kLarge, 5), kStored);
       e.local.uncompressedSize = kLarge + 100;
       e.central.uncompressedSize = kLarge + 100;
     },
     {"failing.bin"}},
    {"DataDescriptorDisagrees",
     [](ZipWriter& z) {
       ZipEntrySpec& e = z.Add("failing.txt", Text(kLarge, 5));
       e.flags = kFlagDataDescriptor;
       e.descriptorValues.crc32 = 0x1234;
     },
     {"failing.txt"}},
    {"UnsupportedMethod",
     [](ZipWriter& z) {
       ZipEntrySpec& e = z.Add("failing.txt", "x");
       e.local.method = 12;
       e.central.method = 12;
     },
     {}},
    {"Encrypted", [](ZipWriter& z) { z.Add("failing.txt", "x").flags = kFlagEncrypted; }, {}},
    {"DiskFull", [](ZipWriter& z) { z.Add("failing.txt", Text(kLarge, 5)); }, {}, true},
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.szName; }

class ParallelExtraction : public testing::TestWithParam<FailureCase> {};

TEST_P(ParallelExtraction, AFailureAtEntryILeavesEntriesBeforeItAsInOrder) {
  const FailureCase& c = GetParam();
  ZipWriter zip;
  zip.SetComment("Version2Encoding1");
  AddEarlier(zip);
  c.failing(zip);
  AddLater(zip);

  const Outcome inOrder = Extract(zip, 1, c.bLimitFileSize);
  const Outcome parallel = Extract(zip, kWorkers, c.bLimitFileSize);
  ExpectSame(parallel, inOrder);
  EXPECT_EQ(parallel.nExtracted, kFailing);
  std::set<std::string> names;
  for (const auto& [name, content] : parallel.disk) names.insert(name);
  std::set<std::string> expected = kEarlier;
  expected.insert(c.left.begin(), c.left.end());
  EXPECT_EQ(names, expected);

  // The entries after the failing one wanted sooner are written before it,
  // and removed again: the same outcome, in order and by workers. What was
  // told written and is still on disk is entries 0 to i-1.
  for (const int workers : {1, kWorkers}) {
    SCOPED_TRACE(std::to_string(workers) + " workers, the later entries wanted first");
    std::set<int> told;
    ExpectSame(Extract(zip, workers, c.bLimitFileSize, From(kFailing + 1), &told), inOrder);
    EXPECT_EQ(told, (std::set<int>{0, 1, 2, 3, 4}));
  }
}

INSTANTIATE_TEST_SUITE_P(Failures, ParallelExtraction, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                           return std::string(info.param.szName);
                         });

TEST(ParallelExtraction, EveryEntryWrittenAsInOrder) {
  ZipWriter zip;
  zip.SetComment("Version2Encoding1");
  AddEarlier(zip);
  zip.Add("big.txt", Text(kLarge, 5));
  AddLater(zip);
  zip.Add("LATER0.TXT.", "met again at the end");
  const Outcome inOrder = Extract(zip, 1, false);
  const Outcome parallel = Extract(zip, kWorkers, false);
  ExpectSame(parallel, inOrder);
  EXPECT_FALSE(parallel.bEntryFailed);
  EXPECT_EQ(parallel.nRaised, kNoException);
  EXPECT_EQ(parallel.disk.at("later0.txt"), "met again at the end");
  EXPECT_EQ(parallel.disk.at("Later4.txt"), "second");
  EXPECT_EQ(parallel.disk.at("Clash"), "read-only (read-only)");

  // Every entry wanted sooner, the last first: those of a name met again go
  // in their turn all the same, and every entry is told.
  std::vector<int> wanted = From(0);
  std::reverse(wanted.begin(), wanted.end());
  std::set<int> every;
  for (int i = 0; i < inOrder.nEntryCount; ++i) every.insert(i);
  for (const int workers : {1, kWorkers}) {
    SCOPED_TRACE(std::to_string(workers) + " workers, every entry wanted first");
    std::set<int> told;
    ExpectSame(Extract(zip, workers, false, wanted, &told), inOrder);
    EXPECT_EQ(told, every);
  }
}

// In order, an entry wanted sooner is written first, unless another entry
// meets its name; a stop ends the extraction after the entry being written.
TEST(ExtractionCourse, WantedEntriesOfTheirOwnNameGoFirstAndAStopEndsTheExtraction) {
  ZipWriter zip;
  zip.SetComment("Version2Encoding1");
  zip.Add("a0.txt", "0");
  zip.Add("shared.txt", "1");
  zip.Add("a2.txt", "2");
  zip.Add("SHARED.TXT", "3");
  zip.Add("page.html", "4");
  TempDir dir;
  {
    ArchiveOnDisk archive(dir);
    ASSERT_EQ(archive.Open(zip), kNoException);
    const ScopedWorkers scoped(1);
    RecordingCourse course(archive.zip, {4, 3});
    const pkg::Extraction extraction = pkg::ExtractEveryEntry(archive.zip, archive.OutText() + L"/", &course);
    EXPECT_TRUE(extraction.AllExtracted());
    EXPECT_EQ(course.Written(), (std::vector<int>{4, 0, 1, 2, 3}));
    EXPECT_EQ(ReadFileBytes(archive.Out() / "shared.txt"), "3");
  }
  {
    ArchiveOnDisk archive(dir);
    ASSERT_EQ(archive.Open(zip), kNoException);
    const ScopedWorkers scoped(1);
    RecordingCourse course(archive.zip, {}, 1);
    const pkg::Extraction extraction = pkg::ExtractEveryEntry(archive.zip, archive.OutText() + L"/", &course);
    EXPECT_TRUE(extraction.bStopped);
    EXPECT_FALSE(extraction.AllExtracted());
    EXPECT_EQ(course.Written(), (std::vector<int>{0, 1}));
    std::set<std::string> names;
    for (const auto& [name, content] : Disk(archive.Out())) names.insert(name);
    EXPECT_EQ(names, (std::set<std::string>{"a0.txt", "shared.txt"}));
  }
}

// Held back, only the entries wanted are written, in order and by workers,
// until the course lets the rest go on; wanting an entry whose name another
// has lets them go on at once. (The hold's own end, two seconds at most, is
// far beyond what these take.)
TEST(ExtractionCourse, HeldBackOnlyWantedEntriesAreWrittenUntilTheRestGoOn) {
  ZipWriter zip;
  zip.SetComment("Version2Encoding1");
  for (int i = 0; i < 12; ++i) zip.Add("bulk" + std::to_string(i) + ".bin", Text(200000, i), kStored);
  zip.Add("shared.txt", "12");
  zip.Add("SHARED.TXT", "13");
  zip.Add("page.html", "14");
  zip.Add("style.css", "15");
  for (const int workers : {1, kWorkers}) {
    SCOPED_TRACE(std::to_string(workers) + " workers");
    TempDir dir;
    ArchiveOnDisk archive(dir);
    ASSERT_EQ(archive.Open(zip), kNoException);
    const ScopedWorkers scoped(workers);
    // Tells the test of each entry written.
    class Course : public RecordingCourse {
     public:
      using RecordingCourse::RecordingCourse;
      void EntryWritten(int index) override {
        RecordingCourse::EntryWritten(index);
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_nWritten;
        m_written.notify_all();
      }
      void WaitForWritten(std::size_t count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_written.wait(lock, [&] { return m_nWritten >= count; });
      }

     private:
      std::mutex m_mutex;
      std::condition_variable m_written;
      std::size_t m_nWritten = 0;
    } course(archive.zip, {});
    course.HoldBack();
    course.Prefer(14);
    std::thread extraction([&] { pkg::ExtractEveryEntry(archive.zip, archive.OutText() + L"/", &course); });
    course.WaitForWritten(1);
    course.Prefer(15);
    course.WaitForWritten(2);
    EXPECT_EQ(course.Written(), (std::vector<int>{14, 15})) << "nothing else while held back";
    // An entry of a name met again goes in its turn: the rest goes on.
    EXPECT_TRUE(course.Holding());
    course.Prefer(13);
    EXPECT_FALSE(course.Holding());
    extraction.join();
    EXPECT_EQ(course.Written().size(), 16u);
    EXPECT_EQ(ReadFileBytes(archive.Out() / "shared.txt"), "13");
  }
}

// Raw deflate data of the bytes that does not end, then a block of the
// reserved type 3 (the final bit, type 11): inflate delivers the bytes, then
// fails with a data error in the middle of a read.
std::string DeflateThenBadBlock(const std::string& bytes) {
  z_stream stream{};
  deflateInit2(&stream, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, bytes.size()) + 16, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FULL_FLUSH);
  out.resize(out.size() - stream.avail_out);
  deflateEnd(&stream);
  return out + '\x07';
}

// A large entry's file written on a thread of its own holds what writing in
// place gives it, also when its data fails part way.
TEST(WriteBehind, LeavesTheFileThatWritingInPlaceLeaves) {
  const std::string text = Text(kLarge, 7);
  const std::string damaged = DeflateThenBadBlock(text.substr(0, kLarge / 2 + 1000));
  ZipWriter zip;
  zip.Add("whole.txt", text);
  zip.Add("damaged.txt", text).rawData = damaged;
  struct Left {
    int nCode;
    std::size_t nSize;
    std::uint32_t uCrc;
  };
  std::vector<Left> lefts;
  for (const bool behind : {false, true}) {
    SCOPED_TRACE(behind ? "written behind" : "written in place");
    TempDir dir;
    ArchiveOnDisk archive(dir);
    ASSERT_EQ(archive.Open(zip), kNoException);
    archive.zip.SetWriteBehind(behind);
    bool result = false;
    EXPECT_EQ(archive.Extract(0, &result), kNoException);
    EXPECT_TRUE(result);
    EXPECT_TRUE(ReadFileBytes(archive.Out() / "whole.txt") == text);
    const int code = archive.Extract(1, &result);
    const std::string left = ReadFileBytes(archive.Out() / "damaged.txt");
    lefts.push_back({code, left.size(), Crc32(left)});
  }
  // What the reads of 65535 bytes before the failing one delivered.
  EXPECT_EQ(lefts[0].nCode, qk_zp::kCodeDataError);
  EXPECT_EQ(lefts[0].nSize,
            (kLarge / 2 + 1000) / qk_zp::ZipArchive::kExtractBufferSize * qk_zp::ZipArchive::kExtractBufferSize);
  EXPECT_EQ(lefts[1].nCode, lefts[0].nCode);
  EXPECT_EQ(lefts[1].nSize, lefts[0].nSize);
  EXPECT_EQ(lefts[1].uCrc, lefts[0].uCrc);
}

}  // namespace
}  // namespace corvane_test
