/*
 * Opens regular files and reads them by offset with pread, which neither uses nor moves the
 * descriptor's own position. Both ways of opening end in OpenAt, which sets the descriptor, length
 * and link count only once its checks have passed; Close and TakeDescriptor reset all three
 * together.
 */
#include "platform/os/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/text.h"

namespace os {

ReadOnlyFile::~ReadOnlyFile() { Close(); }

// The length and link count are copied first, since TakeDescriptor zeroes them in other.
ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept : m_uLength(other.m_uLength), m_uLinks(other.m_uLinks) {
  m_nFd = other.TakeDescriptor();
}

bool ReadOnlyFile::Open(const std::wstring& path) { return OpenAt(AT_FDCWD, ToNativeName(path), 0); }

bool ReadOnlyFile::OpenInFolder(const Folder& folder, const std::string& name) {
  // O_NOFOLLOW covers only the last component, so a link before a separator would be followed.
  if (name.find('/') != std::string::npos) {
    Close();
    errno = EINVAL;
    return false;
  }
  return OpenAt(folder.Descriptor(), name, O_NOFOLLOW);
}

bool ReadOnlyFile::OpenAt(int folder, const std::string& path, int extraFlags) {
  Close();
  // O_NONBLOCK keeps a named pipe from blocking the open; it is refused
  // below, and the flag means nothing for a regular file.
  int fd = ::openat(folder, path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | extraFlags);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // Saved because close may change errno; if fstat failed, st is still zeroed and this value
    // stands.
    int error = errno;
    if (S_ISDIR(st.st_mode)) {
      error = EISDIR;
    } else if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
      error = ESPIPE;
    } else if (st.st_mode != 0) {
      error = ENOTSUP;
    }
    ::close(fd);
    errno = error;
    return false;
  }
  m_nFd = fd;
  m_uLength = static_cast<std::uint64_t>(st.st_size);
  m_uLinks = static_cast<std::uint64_t>(st.st_nlink);
  return true;
}

int ReadOnlyFile::TakeDescriptor() {
  const int fd = m_nFd;
  m_nFd = -1;
  m_uLength = 0;
  m_uLinks = 0;
  return fd;
}

void ReadOnlyFile::Close() {
  if (m_nFd >= 0) ::close(m_nFd);
  m_nFd = -1;
  m_uLength = 0;
  m_uLinks = 0;
}

std::size_t ReadOnlyFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
  if (m_nFd < 0) return 0;
  auto* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    // One pread may return less than asked: of 100 bytes, 60 come, then 40 from offset + 60.
    ssize_t n = ::pread(m_nFd, out + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

}  // namespace os
