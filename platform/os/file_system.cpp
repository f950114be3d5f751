/*
 * Carries out file operations by path with one or two POSIX calls each, on the name that
 * ToNativeName gives, and reports the outcome as a bool. IsDirectory looks through a link at the
 * path, while SetFileAttributes refuses one. Nothing is kept between calls.
 */
#include "platform/os/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/text.h"

namespace os {
namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

}  // namespace

bool IsDirectory(const std::wstring& path) {
  struct stat st {};
  return ::stat(ToNativeName(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The umask still takes bits away: under 022 the directory gets mode 0755.
bool CreateDirectory(const std::wstring& path) { return ::mkdir(ToNativeName(path).c_str(), 0777) == 0; }

bool SetFileAttributes(const std::wstring& path, std::uint32_t attributes) {
  // A trailing separator would make lstat follow a link at the last component.
  std::string native = ToNativeName(path);
  // Noted before the separators go, because the bare name no longer tells that a directory was
  // meant.
  const bool namesDirectory = native.size() > 1 && native.back() == '/';
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  struct stat st {};
  if (::lstat(native.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return false;
  if (S_ISDIR(st.st_mode)) return true;
  if (namesDirectory) return false;
  mode_t mode = st.st_mode & 07777;
  // With 0x01, 0644 becomes 0444; without it, 0444 becomes 0644, and 0664 stays as it is.
  mode_t wanted = (attributes & 0x01) ? (mode & ~kWriteBits) : ((mode & kWriteBits) ? mode : (mode | S_IWUSR));
  return wanted == mode || ::fchmodat(AT_FDCWD, native.c_str(), wanted, 0) == 0;
}

bool RemoveFile(const std::wstring& path) { return ::unlink(ToNativeName(path).c_str()) == 0; }

bool RemoveEmptyDirectory(const std::wstring& path) {
  std::string native = ToNativeName(path);
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  // rmdir removes a directory only, and a link to one is not a directory to it.
  return ::rmdir(native.c_str()) == 0;
}

bool SetFileTimes(const std::wstring& path, std::int64_t lastWriteSeconds) {
  struct timespec times[2];
  // The first entry is the access time; UTIME_NOW makes the system ignore its seconds.
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_NOW;
  times[1].tv_sec = static_cast<time_t>(lastWriteSeconds);
  times[1].tv_nsec = 0;
  return ::utimensat(AT_FDCWD, ToNativeName(path).c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace os
