/*
 * Gives each test a folder with a random name and, when the object goes, reports what is left
 * inside as a test failure before removing it. Both the destructor and Clear restore the
 * permissions first, since on POSIX an entry can only be removed from a directory that is
 * writable. The free functions read, write and query single files for the tests' assertions.
 */
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace corvane_test {
namespace {

// Read-only entries (write bits cleared by extraction) must not stop the
// cleanup: give every directory its write bit back before removing.
// (On Windows the permissions are the read-only attribute.)
void MakeWritable(const fs::path& root) {
  constexpr fs::perms kDirectory = fs::perms::owner_all;
  constexpr fs::perms kFile = fs::perms::owner_read | fs::perms::owner_write;
  std::error_code ec;
  // The walk enters a directory only on the increment, after the body has given it its permissions
  // back, so one without a read bit is opened up in time.
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // Setting permissions follows a link and would change its target, which may lie outside the
    // folder.
    if (it->is_symlink(ec)) continue;
    // A failure here does not end the walk: the increment sets the error code anew before it is
    // tested.
    fs::permissions(it->path(), it->is_directory(ec) ? kDirectory : kFile, fs::perm_options::replace, ec);
  }
  fs::permissions(root, kDirectory, fs::perm_options::replace, ec);
}

// CORVANE_TEST_TMP, or the system's own place: /tmp (whatever TMPDIR says,
// which tests change), or the user's temporary folder on Windows.
fs::path TestFolderBase() {
  const char* base = std::getenv("CORVANE_TEST_TMP");
  // An empty value counts as unset.
  if (base && *base) return base;
  if constexpr (fs::path::preferred_separator == '\\') {
    std::error_code ec;
    return fs::temp_directory_path(ec);
  }
  return "/tmp";
}

}  // namespace

TempDir::TempDir() {
  const fs::path base = TestFolderBase();
  std::random_device random;
  // A name already in use makes create_directory return false, and the next round draws another
  // number. The first success fills m_path and ends the loop.
  for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
    const fs::path candidate = base / ("corvane-test-" + std::to_string(random() % 100000000));
    std::error_code ec;
    // Made here, by this test alone: an existing folder is never taken.
    if (fs::create_directory(candidate, ec)) {
      fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace, ec);
      m_path = candidate;
    }
  }
  // Reported without throwing: the test goes on with an empty path, for which the destructor has
  // nothing to do.
  if (m_path.empty()) ADD_FAILURE() << "cannot create a temporary directory in " << base;
}

TempDir::~TempDir() {
  if (m_path.empty()) return;
  // Listed before the cleanup, which would leave nothing to name.
  std::vector<std::string> left = Entries();
  if (!left.empty()) {
    std::string names;
    for (const auto& name : left) names += " " + name;
    // The failure is only recorded here, so the removal below still takes place.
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
    names.push_back(fs::relative(it->path(), m_path, ec).generic_string());  // with '/' on every system
  }
  // Directory iteration has no set order; sorted names let a test compare the whole list.
  std::sort(names.begin(), names.end());
  return names;
}

void TempDir::Clear() {
  MakeWritable(m_path);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(m_path, ec)) fs::remove_all(entry.path(), ec);
}

std::string ReadFileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  // A file that could not be opened yields no characters, hence the empty result.
  out << in.rdbuf();
  return out.str();
}

void WriteFileBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::int64_t LastWriteSeconds(const fs::path& file) {
  std::error_code ec;
  const fs::file_time_type time = fs::last_write_time(file, ec);
  if (ec) return 0;
  // The file clock's epoch depends on the standard library, so the time is converted to the system
  // clock before its seconds are counted.
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::file_clock::to_sys(time).time_since_epoch())
      .count();
}

namespace {

bool MayWrite(const fs::path& file, fs::perms bits) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  // One of the given bits is enough, so AnybodyMayWrite is also true for a file that only its
  // owner may write.
  return !ec && (status.permissions() & bits) != fs::perms::none;
}

}  // namespace

bool OwnerMayWrite(const fs::path& file) { return MayWrite(file, fs::perms::owner_write); }

bool AnybodyMayWrite(const fs::path& file) {
  return MayWrite(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
}

bool MakeNamedPipe(const fs::path& path) {
#ifdef _WIN32
  (void)path;
  return false;
#else
  return ::mkfifo(path.c_str(), 0600) == 0;
#endif
}

}  // namespace corvane_test
