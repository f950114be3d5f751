/*
 * Creates a temporary directory of its own for each object and removes it on destruction,
 * reporting a test failure if files are still there. Clear is for files the test made itself and
 * has to come before the destructor to avoid that report. Two helpers read and write whole files
 * as bytes.
 */
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace corvane_test {
namespace {

// Read-only entries (write bits cleared by extraction) must not stop the
// cleanup: give every directory its write bit back before removing.
void MakeWritable(const fs::path& root) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // chmod follows links, so a link is skipped to leave its target, which may lie outside this
    // directory, unchanged.
    if (it->is_symlink(ec)) continue;
    ::chmod(it->path().c_str(), it->is_directory(ec) ? 0700 : 0600);
  }
  ::chmod(root.c_str(), 0700);
}

}  // namespace

TempDir::TempDir() {
  const char* base = std::getenv("CORVANE_TEST_TMP");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/corvane-test-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so it needs a writable buffer with a closing
  // null.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) {
    ADD_FAILURE() << "cannot create a temporary directory from " << pattern;
    return;
  }
  m_path = buffer.data();
}

TempDir::~TempDir() {
  // The path is empty when the constructor could not create a directory.
  if (m_path.empty()) return;
  std::vector<std::string> left = Entries();
  if (!left.empty()) {
    std::string names;
    for (const auto& name : left) names += " " + name;
    ADD_FAILURE() << "the test left files behind in " << m_path << ":" << names;
  }
  MakeWritable(m_path);
  std::error_code ec;
  fs::remove_all(m_path, ec);
}

std::vector<std::string> TempDir::Entries() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(m_path, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    names.push_back(fs::relative(it->path(), m_path, ec).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void TempDir::Clear() {
  MakeWritable(m_path);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(m_path, ec)) fs::remove_all(entry.path(), ec);
}

std::string ReadFileBytes(const fs::path& file) {
  // A file that cannot be opened gives an empty string, the same as an empty file.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFileBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace corvane_test
