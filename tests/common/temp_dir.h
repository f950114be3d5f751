#pragma once
// A fresh directory for one test. The test must leave it empty: whatever is
// still inside when the object goes away fails the test (and is then removed,
// so that one failure does not leak into the next run).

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

}  // namespace corvane_test
