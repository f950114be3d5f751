#pragma once
// A folder held open: its names are looked up and its files opened relative
// to the folder itself, one name at a time and never through a symbolic
// link, so that what is reached is in this folder wherever it is now,
// whatever has been put at its path, or in place of a folder above it,
// since it was opened.

#include <memory>
#include <string>

namespace os {

class Folder {
 public:
  // The folder at `path` (the file system's bytes), opened without
  // following a symbolic link at its last component; null when there is no
  // folder there or it cannot be opened (errno says why).
  static std::shared_ptr<const Folder> Open(const std::string& path);

  // Takes `fd`, an open descriptor of a directory, and closes it with itself.
  explicit Folder(int fd) : m_nFd(fd) {}
  // A folder that holds none yet (Descriptor() is -1), for one about to be
  // made: made first, so that nothing can fail once the folder exists.
  Folder() = default;
  // Takes `fd` as the constructor does, when the folder holds none yet.
  void Hold(int fd) {
    if (m_nFd < 0) m_nFd = fd;
  }
  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  // For the system's calls relative to the folder (openat, fstatat); the
  // folder keeps it.
  int Descriptor() const { return m_nFd; }

 private:
  int m_nFd = -1;
};

}  // namespace os
