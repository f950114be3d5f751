#include "platform/os/directory_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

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

  const int listFd = ::dup(dirFd);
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

}  // namespace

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
  const std::size_t slash = native.rfind('/');
  const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : native.substr(0, slash);
  const std::string name = slash == std::string::npos ? native : native.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return RemoveTreeResult::kFailed;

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
