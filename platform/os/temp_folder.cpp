#include "platform/os/temp_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "platform/os/text.h"

namespace os {
namespace {

// The working directory, or empty when it cannot be told (removed, or too
// deep for the system to say).
std::wstring WorkingDirectory() {
  std::unique_ptr<char, decltype(&std::free)> path(::getcwd(nullptr, 0), &std::free);
  return path ? FromNativeName(path.get()) : std::wstring();
}

}  // namespace

std::wstring TempFolderPath() {
  const char* value = std::getenv("TMPDIR");
  // An empty value would make the root the temporary folder.
  std::wstring folder = (value && *value) ? FromNativeName(value) : std::wstring(L"/tmp");
  // A relative folder is taken against the working directory, which the
  // program never changes: every path made from it is then absolute, as a
  // location the web view turns into a URL must be.
  if (folder.front() != kPathSeparator) {
    std::wstring base = WorkingDirectory();
    if (!base.empty()) {
      if (base.back() != kPathSeparator) base += kPathSeparator;
      folder = base + folder;
    }
  }
  if (folder.back() != kPathSeparator) folder += kPathSeparator;
  return folder;
}

}  // namespace os
