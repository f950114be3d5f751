#include "platform/os/target_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/text.h"

namespace os {
namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// An existing file at the path: reopened without following a link and
// without blocking on a pipe, then accepted only as a writable regular file.
int OpenExisting(const char* path) {
  int fd = ::open(path, O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & kWriteBits) == 0 ||
      (st.st_size > 0 && ::ftruncate(fd, 0) != 0)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

TargetFile::~TargetFile() {
  if (m_nFd >= 0) ::close(m_nFd);
}

bool TargetFile::Create(const std::wstring& path) {
  if (m_nFd >= 0) Close();
  const std::string native = ToNativeName(path);
  // A fresh name, the common case, costs one call; O_EXCL also refuses a
  // symbolic link, dangling or not, so that it is handled below.
  int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0 && errno == EEXIST) fd = OpenExisting(native.c_str());
  m_nFd = fd;
  return fd >= 0;
}

bool TargetFile::Write(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(m_nFd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool TargetFile::SetTimes(std::int64_t lastWriteSeconds) {
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_NOW;
  times[1].tv_sec = static_cast<time_t>(lastWriteSeconds);
  times[1].tv_nsec = 0;
  return ::futimens(m_nFd, times) == 0;
}

bool TargetFile::SetAttributes(std::uint32_t attributes) {
  if ((attributes & 0x01) == 0) return m_nFd >= 0;  // created writable, or accepted only when writable
  struct stat st {};
  if (::fstat(m_nFd, &st) != 0) return false;
  return ::fchmod(m_nFd, st.st_mode & 07777 & ~kWriteBits) == 0;
}

bool TargetFile::Close() {
  if (m_nFd < 0) return true;
  int result = ::close(m_nFd);
  m_nFd = -1;
  return result == 0;
}

}  // namespace os
