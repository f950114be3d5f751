#include "platform/os/name_lookup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/name_case.h"
#include "platform/os/text.h"

namespace os {
namespace {

bool IsPlainComponent(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos &&
         !StoredFileName(FromNativeName(name)).empty();
}

// What is at `name` in the folder, the link itself when it is one.
enum class Kind { kNothing, kRegularFile, kOther };

Kind KindAt(int folder, const char* name) {
  struct stat st {};
  if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return Kind::kNothing;
  return S_ISREG(st.st_mode) ? Kind::kRegularFile : Kind::kOther;
}

}  // namespace

std::optional<std::string> FindFileInFolder(const std::string& folder, std::string_view name) {
  if (!IsPlainComponent(name)) return std::nullopt;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  DIR* listing = ::fdopendir(fd);  // owns fd from here on
  if (listing == nullptr) {
    ::close(fd);
    return std::nullopt;
  }
  const std::string exact(name);
  std::optional<std::string> found;
  switch (KindAt(fd, exact.c_str())) {
    case Kind::kRegularFile:
      found = exact;
      break;
    case Kind::kOther:
      break;
    case Kind::kNothing: {
      const std::wstring key = FileNameKey(FromNativeName(name));
      int matches = 0;
      while (const dirent* entry = ::readdir(listing)) {
        const std::string_view entryName(entry->d_name);
        if (entryName == "." || entryName == ".." || FileNameKey(FromNativeName(entryName)) != key) continue;
        if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN) continue;
        if (KindAt(fd, entry->d_name) != Kind::kRegularFile) continue;
        ++matches;
        found.emplace(entryName);
      }
      if (matches != 1) found.reset();
      break;
    }
  }
  ::closedir(listing);
  return found;
}

}  // namespace os
