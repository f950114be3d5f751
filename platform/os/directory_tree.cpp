#include "platform/os/directory_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/text.h"

namespace os {
namespace {

constexpr mode_t kOwnerAll = S_IRWXU;

// The path as the file system's bytes without trailing separators; the
// root stays "/".
std::string NativePath(const std::wstring& path) {
  std::string native = ToNativeName(path);
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  return native;
}

// A path (without trailing separators) as its folder and its last
// component; nothing when that component is empty, "." or "..".
struct PathParts {
  std::string parent;
  std::string name;
};
std::optional<PathParts> SplitPath(const std::string& native) {
  const std::size_t slash = native.rfind('/');
  PathParts parts{slash == std::string::npos ? "."
                  : slash == 0               ? "/"
                                             : native.substr(0, slash),
                  slash == std::string::npos ? native : native.substr(slash + 1)};
  if (parts.name.empty() || parts.name == "." || parts.name == "..") return std::nullopt;
  return parts;
}

// The directories this process made and holds, by their path as made. Never
// destroyed: a directory may be removed from an exit handler.
struct HeldDirectories {
  std::mutex lock;
  std::map<std::string, std::shared_ptr<const Folder>> byPath;
};
HeldDirectories& Held() {
  static HeldDirectories* held = new HeldDirectories;
  return *held;
}

std::shared_ptr<const Folder> TakeHeld(const std::string& native) {
  HeldDirectories& held = Held();
  const std::lock_guard<std::mutex> guard(held.lock);
  const auto it = held.byPath.find(native);
  if (it == held.byPath.end()) return nullptr;
  std::shared_ptr<const Folder> folder = std::move(it->second);
  held.byPath.erase(it);
  return folder;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_nFd(fd) {}
  ~FileDescriptor() {
    if (m_nFd >= 0) ::close(m_nFd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return m_nFd; }

 private:
  int m_nFd;
};

// Opens the directory called name in parent for listing, without following a
// link. A directory whose owner has no read or search permission gets it
// back first; the change is made through a handle on the directory itself,
// so that a link put there in the meantime is not followed.
int OpenDirectoryNoFollow(int parent, const char* name) {
  const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::openat(parent, name, flags);
  if (fd >= 0 || errno != EACCES) return fd;
  FileDescriptor handle(::openat(parent, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st = {};
  if (handle.Get() < 0 || ::fstat(handle.Get(), &st) != 0) return -1;
  const std::string proc = "/proc/self/fd/" + std::to_string(handle.Get());
  if (::chmod(proc.c_str(), (st.st_mode & 07777) | kOwnerAll) != 0) return -1;
  return ::openat(parent, name, flags);
}

// Removes everything inside the open directory; true when all of it went.
bool RemoveContents(int dirFd) {
  struct stat st = {};
  if (::fstat(dirFd, &st) != 0) return false;
  // Entries can only be removed from a directory with write permission.
  if ((st.st_mode & kOwnerAll) != kOwnerAll) ::fchmod(dirFd, (st.st_mode & 07777) | kOwnerAll);

  // A listing of its own, from the start of the directory.
  const int listFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return false;
  DIR* dir = ::fdopendir(listFd);
  if (!dir) {
    ::close(listFd);
    return false;
  }
  bool complete = true;
  while (struct dirent* entry = ::readdir(dir)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    struct stat child = {};
    if (::fstatat(dirFd, name, &child, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) complete = false;
      continue;
    }
    if (S_ISDIR(child.st_mode)) {
      FileDescriptor childFd(OpenDirectoryNoFollow(dirFd, name));
      if (childFd.Get() < 0 || !RemoveContents(childFd.Get()) || ::unlinkat(dirFd, name, AT_REMOVEDIR) != 0) {
        complete = false;
      }
    } else if (::unlinkat(dirFd, name, 0) != 0 && errno != ENOENT) {
      complete = false;
    }
  }
  ::closedir(dir);
  return complete;
}

// Removes the empty directory `name` of the folder at `parent` when it is
// the directory `own` describes.
bool RemoveIfSame(const std::string& parent, const std::string& name, const struct stat& own) {
  FileDescriptor parentFd(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat st = {};
  if (parentFd.Get() < 0 || ::fstatat(parentFd.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (st.st_dev != own.st_dev || st.st_ino != own.st_ino) return false;
  return ::unlinkat(parentFd.Get(), name.c_str(), AT_REMOVEDIR) == 0;
}

// Where the directory open at `fd` is now, as the system names it; nothing
// when it has been removed.
std::optional<PathParts> CurrentPlaceOf(int fd) {
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  std::string target(4096, '\0');
  const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return std::nullopt;
  target.resize(static_cast<std::size_t>(length));
  constexpr std::string_view kDeleted = " (deleted)";
  if (target.empty() || target[0] != '/' || target.ends_with(kDeleted)) return std::nullopt;
  return SplitPath(target);
}

// The held directory `folder`, made at `madeAt`, removed with its content
// wherever it is now.
RemoveTreeResult RemoveHeld(const Folder& folder, const std::optional<PathParts>& madeAt) {
  struct stat own = {};
  if (::fstat(folder.Descriptor(), &own) != 0) return RemoveTreeResult::kFailed;
  if (own.st_nlink == 0) return RemoveTreeResult::kMissing;  // removed by someone else
  if (!RemoveContents(folder.Descriptor())) return RemoveTreeResult::kFailed;
  if (madeAt && RemoveIfSame(madeAt->parent, madeAt->name, own)) return RemoveTreeResult::kRemoved;
  if (const std::optional<PathParts> now = CurrentPlaceOf(folder.Descriptor())) {
    if (RemoveIfSame(now->parent, now->name, own)) return RemoveTreeResult::kRemoved;
  }
  return ::fstat(folder.Descriptor(), &own) == 0 && own.st_nlink == 0 ? RemoveTreeResult::kRemoved
                                                                      : RemoveTreeResult::kFailed;
}

}  // namespace

CreateDirectoryResult CreateHeldDirectory(const std::wstring& path) {
  const std::string native = NativePath(path);
  const std::optional<PathParts> parts = SplitPath(native);
  if (!parts) {
    errno = EINVAL;
    return CreateDirectoryResult::kFailed;
  }
  // Everything it takes to hold the directory is made before it: once it
  // exists, nothing may fail before the caller has its name.
  const auto folder = std::make_shared<Folder>();
  HeldDirectories& held = Held();
  std::shared_ptr<const Folder>* slot = nullptr;
  {
    const std::lock_guard<std::mutex> guard(held.lock);
    slot = &held.byPath.try_emplace(native).first->second;
  }
  const auto forget = [&] {
    const std::lock_guard<std::mutex> guard(held.lock);
    if (*slot == nullptr) held.byPath.erase(native);
  };
  // The temporary folder above it is the user's choice, links and all.
  FileDescriptor parent(::open(parts->parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (parent.Get() < 0 || ::mkdirat(parent.Get(), parts->name.c_str(), kOwnerAll) != 0) {
    const int error = errno;
    forget();
    errno = error;
    return error == EEXIST ? CreateDirectoryResult::kExists : CreateDirectoryResult::kFailed;
  }
  const int fd = ::openat(parent.Get(), parts->name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // Something else is at the name already: it is not ours to remove.
    const int error = errno;
    forget();
    errno = error;
    return CreateDirectoryResult::kFailed;
  }
  folder->Hold(fd);
  const std::lock_guard<std::mutex> guard(held.lock);
  *slot = folder;
  return CreateDirectoryResult::kCreated;
}

std::shared_ptr<const Folder> HeldDirectory(const std::wstring& path) {
  const std::string native = NativePath(path);
  HeldDirectories& held = Held();
  const std::lock_guard<std::mutex> guard(held.lock);
  const auto it = held.byPath.find(native);
  return it == held.byPath.end() ? nullptr : it->second;
}

CreateDirectoryResult CreateDirectoryExclusive(const std::wstring& path) {
  const std::string native = NativePath(path);
  if (::mkdir(native.c_str(), kOwnerAll) == 0) return CreateDirectoryResult::kCreated;
  return errno == EEXIST ? CreateDirectoryResult::kExists : CreateDirectoryResult::kFailed;
}

bool PathExistsNoFollow(const std::wstring& path) {
  struct stat st = {};
  return ::lstat(NativePath(path).c_str(), &st) == 0;
}

RemoveTreeResult RemoveTree(const std::wstring& path) {
  const std::string native = NativePath(path);
  if (native.empty()) return RemoveTreeResult::kMissing;
  const std::optional<PathParts> parts = SplitPath(native);
  if (const std::shared_ptr<const Folder> held = TakeHeld(native)) return RemoveHeld(*held, parts);
  if (!parts) return RemoveTreeResult::kFailed;
  const std::string& parent = parts->parent;
  const std::string& name = parts->name;

  FileDescriptor parentFd(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (parentFd.Get() < 0) {
    return (errno == ENOENT || errno == ENOTDIR) ? RemoveTreeResult::kMissing : RemoveTreeResult::kFailed;
  }
  struct stat st = {};
  if (::fstatat(parentFd.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? RemoveTreeResult::kMissing : RemoveTreeResult::kFailed;
  }
  if (!S_ISDIR(st.st_mode)) return RemoveTreeResult::kFailed;

  FileDescriptor dirFd(OpenDirectoryNoFollow(parentFd.Get(), name.c_str()));
  if (dirFd.Get() < 0 || !RemoveContents(dirFd.Get())) return RemoveTreeResult::kFailed;
  if (::unlinkat(parentFd.Get(), name.c_str(), AT_REMOVEDIR) != 0) return RemoveTreeResult::kFailed;
  return RemoveTreeResult::kRemoved;
}

}  // namespace os
