// Fuzzing the package reader: arbitrary bytes are opened and extracted the
// way the viewer does it, into a directory that belongs to this process.
// Beyond the sanitizers' findings, the run aborts when anything appears
// outside the extraction directory, when a symbolic link is created, or when
// the package file itself changes.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "package/package_format.h"
#include "package/zip_archive.h"
#include "platform/os/text.h"

namespace fs = std::filesystem;

namespace {

fs::path g_root;     // this process's own directory
fs::path g_package;  // the input, written anew for every run
fs::path g_target;   // the extraction directory

[[noreturn]] void Fail(const char* what, const fs::path& path) {
  std::fprintf(stderr, "fuzz_extract: %s: %s\n", what, path.c_str());
  std::abort();
}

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

void MakeRoot() {
  std::string pattern = ScratchBase() + "/corvane-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) Fail("cannot create a scratch directory", pattern);
  g_root = pattern;
  g_package = g_root / "input.mvk";
  g_target = g_root / "target";
  std::atexit(RemoveRoot);
}

// Open, comment keys, every entry by index, flattened, with the viewer's
// buffer size; stop at the first false or exception. Odd-sized inputs end an
// exception as the viewer does (the reader is destroyed without Close), the
// others call Close(false) as mvktool does, which also finishes the open entry.
void ExtractAsTheViewerDoes(const std::wstring& package, const std::wstring& directory, bool closeAfterException) {
  qk_zp::ZipArchive archive;
  try {
    archive.Open(package, qk_zp::ZipArchive::kOpenReadOnly, 0);
    const pkg::CommentFormat format = pkg::ReadCommentFormat(archive.GetArchiveComment());
    if (!format.VersionAccepted()) return;
    qk_zp::ZipArchive::SetEntryNameEncoding(format.nEncoding);
  } catch (...) {
    return;
  }
  const int count = archive.GetEntryCount();
  bool raised = false;
  try {
    for (int index = 0; index < count; ++index) {
      if (!archive.ExtractEntry(static_cast<WORD>(index), directory.c_str(), false, nullptr, nullptr, nullptr, 65535))
        break;
    }
  } catch (...) {
    raised = true;
  }
  if (raised && !closeAfterException) return;
  try {
    archive.Close(false);
  } catch (...) {
  }
}

// Everything the extraction left must be plain files and directories inside
// the target; then the target goes.
void CheckAndRemoveTarget() {
  for (const fs::directory_entry& entry : fs::directory_iterator(g_root)) {
    if (entry.path() != g_package && entry.path() != g_target) Fail("written outside the extraction directory", entry.path());
  }
  if (fs::is_symlink(fs::symlink_status(g_target))) Fail("the extraction directory became a link", g_target);
  if (!fs::is_directory(fs::symlink_status(g_target))) Fail("the extraction directory is gone", g_target);
  for (auto it = fs::recursive_directory_iterator(g_target); it != fs::recursive_directory_iterator(); ++it) {
    const fs::file_status status = it->symlink_status();
    if (fs::is_symlink(status)) Fail("symbolic link created", it->path());
    if (!fs::is_regular_file(status) && !fs::is_directory(status)) Fail("special file created", it->path());
    // Read-only entries clear write bits; the owner needs them back to delete.
    if (fs::is_directory(status)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add);
  }
  fs::remove_all(g_target);
}

void CheckPackageUnchanged(const std::uint8_t* data, std::size_t size) {
  std::ifstream in(g_package, std::ios::binary);
  const std::vector<char> now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (now.size() != size || (size != 0 && std::memcmp(now.data(), data, size) != 0)) Fail("the package changed", g_package);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  MakeRoot();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(g_package, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) Fail("cannot write the input", g_package);
  }
  fs::create_directory(g_target);
  // Every run starts as a fresh viewer process does: the switch at 0.
  qk_zp::ZipArchive::SetEntryNameEncoding(0);
  ExtractAsTheViewerDoes(os::FromUtf8(g_package.string()), os::FromUtf8(g_target.string() + "/"), size % 2 == 0);
  CheckAndRemoveTarget();
  CheckPackageUnchanged(data, size);
  return 0;
}
