/*
 * Keeps a fuzzing run inside one private directory and aborts the process when an extraction
 * leaves something there that it should not. The constructor makes the directory and fixes the
 * package path. A run then writes its input, makes its targets, extracts into them and ends with
 * CheckAndClear, which removes the targets so that their names can be used again. Describe has to
 * come before that, while the target still exists.
 */
#include "fuzz/scratch_area.h"

#include <stdlib.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// abort skips the atexit handlers, so after a failure the scratch directory stays on disk together
// with the input.
[[noreturn]] void Fail(const char* what, const fs::path& path) {
  std::fprintf(stderr, "fuzz: %s: %s\n", what, path.c_str());
  std::abort();
}

// A copy of the root for RemoveRoot, which can take no argument because atexit calls it. It holds
// one path, that of the ScratchArea made last.
fs::path g_root;

void RemoveRoot() {
  std::error_code ignored;
  fs::remove_all(g_root, ignored);
}

// tmpfs when there is one: every run writes files.
std::string ScratchBase() {
  if (const char* chosen = std::getenv("CORVANE_FUZZ_DIR")) return chosen;
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec)) return "/dev/shm";
  if (const char* temp = std::getenv("TMPDIR")) return temp;
  return "/tmp";
}

std::vector<char> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

ScratchArea::ScratchArea() {
  std::string pattern = ScratchBase() + "/corvane-fuzz-XXXXXX";
  // mkdtemp replaces the X's in place, so from here on pattern holds the real name.
  if (mkdtemp(pattern.data()) == nullptr) Fail("cannot create a scratch directory", pattern);
  m_root = g_root = pattern;
  m_package = m_root / "input.mvk";
  std::atexit(RemoveRoot);
}

void ScratchArea::WritePackage(const std::uint8_t* data, std::size_t size) const {
  std::ofstream out(m_package, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // A failed open leaves the stream in a failed state too, so this one test covers opening and
  // writing.
  if (!out) Fail("cannot write the input", m_package);
}

fs::path ScratchArea::MakeTarget(const std::string& name) const {
  // An existing directory is no error here: the target is empty because CheckAndClear removed the
  // one before it.
  fs::create_directory(m_root / name);
  return m_root / name;
}

void ScratchArea::CheckAndClear(const std::uint8_t* data, std::size_t size,
                                std::initializer_list<std::string> targets) const {
  const std::set<std::string> allowed(targets.begin(), targets.end());
  for (const fs::directory_entry& entry : fs::directory_iterator(m_root)) {
    const std::string name = entry.path().filename().string();
    if (entry.path() != m_package && allowed.count(name) == 0)
      Fail("written outside the extraction directory", entry.path());
  }
  for (const std::string& name : targets) {
    const fs::path target = m_root / name;
    // symlink_status does not follow links. With plain status, a target replaced by a link to a
    // directory would pass, and the walk below would leave the area.
    if (fs::is_symlink(fs::symlink_status(target))) Fail("the extraction directory became a link", target);
    if (!fs::is_directory(fs::symlink_status(target))) Fail("the extraction directory is gone", target);
    for (auto it = fs::recursive_directory_iterator(target); it != fs::recursive_directory_iterator(); ++it) {
      const fs::file_status status = it->symlink_status();
      if (fs::is_symlink(status)) Fail("symbolic link created", it->path());
      if (!fs::is_regular_file(status) && !fs::is_directory(status)) Fail("special file created", it->path());
      // Read-only entries clear write bits; the owner needs them back to delete.
      if (fs::is_directory(status)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add);
    }
    fs::remove_all(target);
  }
  const std::vector<char> now = ReadAll(m_package);
  // Empty input skips memcmp, since data may then be null.
  if (now.size() != size || (size != 0 && std::memcmp(now.data(), data, size) != 0))
    Fail("the package changed", m_package);
}

std::string ScratchArea::Describe(const std::string& name) const {
  std::vector<std::string> lines;
  const fs::path target = m_root / name;
  for (auto it = fs::recursive_directory_iterator(target); it != fs::recursive_directory_iterator(); ++it) {
    const std::string rel = fs::relative(it->path(), target).string();
    if (it->is_directory()) {
      lines.push_back(rel + "/");
      continue;
    }
    const std::vector<char> bytes = ReadAll(it->path());
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    lines.push_back(rel + " " + std::to_string(bytes.size()) + " " + std::to_string(crc));
  }
  // Directory iteration has no fixed order; sorting makes equal trees give equal text. A file
  // a/b.txt holding "abc" gives the line "a/b.txt 3 891568578".
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}
