#pragma once
// A fresh directory for one test. The test must leave it empty: whatever is
// still inside when the object goes away fails the test (and is then removed,
// so that one failure does not leak into the next run).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace corvane_test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

  // Names of everything inside, relative and sorted; for assertions.
  std::vector<std::string> Entries() const;

  // Removes everything inside (never the directory itself). For tests whose
  // subject is not the cleanup, so that leftovers are theirs to drop.
  void Clear();

 private:
  std::filesystem::path m_path;
};

// Reads a whole file; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);
// Writes a whole file, replacing it.
void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes);

// A file's last-write time in seconds since 1970-01-01 00:00:00 UTC; 0 when
// there is no file.
std::int64_t LastWriteSeconds(const std::filesystem::path& file);
// Whether the owner may write the file (on Windows: it is not read-only),
// and whether anybody may (Linux's three write bits).
bool OwnerMayWrite(const std::filesystem::path& file);
bool AnybodyMayWrite(const std::filesystem::path& file);

// Makes a named pipe at the path (POSIX only: false elsewhere).
bool MakeNamedPipe(const std::filesystem::path& path);

// True on Linux, where a test of a POSIX fact runs; a test that states one
// skips itself elsewhere: if (!kPosix) GTEST_SKIP() << "...".
inline constexpr bool kPosix = std::filesystem::path::preferred_separator == '/';

}  // namespace corvane_test
