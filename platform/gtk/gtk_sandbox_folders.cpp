// What the web engine's sandbox launcher leaves in the user's runtime
// folder: for every sandboxed web process it makes a folder
// .flatpak/webkit-<this process's id>-<number> with the sandbox's
// bwrapinfo.json in it, so that the desktop portal can tell the process,
// and never removes it. Where XDG_RUNTIME_DIR is unset the runtime folder
// is the user's cache folder, which nothing clears, so every run would
// leave one behind. The folders this run made, and only those, go when it
// ends: the names carrying this process's id that were not there when the
// display was opened, before any web process started.

#include "platform/gtk/gtk_state.h"

#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

namespace gtk_backend::detail {
namespace {

constexpr const char* kInfoFile = "bwrapinfo.json";

struct Before {
  bool taken = false;
  bool folderExisted = false;
  std::set<std::string> names;
};

Before& SeenAtStart() {
  static Before before;
  return before;
}

std::string SandboxFolder() { return std::string(g_get_user_runtime_dir()) + "/.flatpak"; }

// The entries of the folder named for this process.
std::set<std::string> OwnEntries(const std::string& folder) {
  std::set<std::string> names;
  GDir* dir = g_dir_open(folder.c_str(), 0, nullptr);
  if (dir == nullptr) return names;
  const std::string prefix = "webkit-" + std::to_string(::getpid()) + "-";
  while (const char* name = g_dir_read_name(dir)) {
    if (g_str_has_prefix(name, prefix.c_str())) names.insert(name);
  }
  g_dir_close(dir);
  return names;
}

}  // namespace

void NoteSandboxFolders() {
  Before& before = SeenAtStart();
  const std::string folder = SandboxFolder();
  before.folderExisted = g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR);
  before.names = OwnEntries(folder);
  before.taken = true;
}

void RemoveSandboxFolders() {
  const Before& before = SeenAtStart();
  if (!before.taken) return;
  const std::string folder = SandboxFolder();
  for (const std::string& name : OwnEntries(folder)) {
    if (before.names.count(name) != 0) continue;
    std::string path = folder;
    path += '/';
    path += name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
    // Only the launcher's own file; a folder with anything else in it stays.
    ::unlink((path + "/" + kInfoFile).c_str());
    ::rmdir(path.c_str());
  }
  if (!before.folderExisted) ::rmdir(folder.c_str());  // only when empty
}

}  // namespace gtk_backend::detail
