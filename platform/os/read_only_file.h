#pragma once
// A file opened for reading only, read at explicit offsets. The archive
// reader opens its package through this, and the web view's sites the files
// they serve: the file is never written, and no descriptor of it leaks into
// a child process.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/os/folder.h"

namespace os {

class ReadOnlyFile {
 public:
  ReadOnlyFile() = default;
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  ReadOnlyFile(ReadOnlyFile&& other) noexcept;
  ReadOnlyFile& operator=(ReadOnlyFile&&) = delete;

  // Opens an existing regular file. False when there is none at the path,
  // it cannot be read, or it is not a regular file (a directory, a device,
  // a pipe: nothing that could block or that has no length);
  // LastSystemError() then says why: the system's reason; on Linux EISDIR
  // for a directory, ESPIPE for a pipe or a socket (no reads at an offset),
  // ENOTSUP for a device; on Windows the system's ERROR_ACCESS_DENIED for a
  // directory and ERROR_NOT_SUPPORTED for anything but a disk file. A file
  // that was open is closed first.
  bool Open(const std::wstring& path);
  // Opens `name` of `folder` (the file system's bytes, one component) as
  // Open does, relative to the folder itself, except that a symbolic link
  // there is never followed (ELOOP): the file is what is directly in the
  // folder (on Windows: no reparse point, ERROR_NOT_SUPPORTED). A name with
  // a separator is refused (EINVAL; on Windows ERROR_INVALID_NAME).
  bool OpenInFolder(const Folder& folder, const std::string& name);
  bool IsOpen() const { return m_nFd >= 0; }
  void Close();

  // The length when the file was opened.
  std::uint64_t Length() const { return m_uLength; }
  // How many names the file had in the file system when it was opened: more
  // than one for a file with hard links, which may stand anywhere.
  std::uint64_t LinkCount() const { return m_uLinks; }

  // Reads up to size bytes at offset. Returns how many were read: fewer
  // than asked only at the end of the file or when reading fails.
  std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const;

  // The open descriptor, which the caller closes from then on; the object
  // is closed. -1 when nothing is open. On Windows the file's handle, as
  // HandleToLong gives it (the system keeps handles within 32 bits).
  int TakeDescriptor();

 private:
  bool OpenAt(int folder, const std::string& path, int extraFlags);

  int m_nFd = -1;  // on Windows the handle, as HandleToLong gives it
  std::uint64_t m_uLength = 0;
  std::uint64_t m_uLinks = 0;
};

}  // namespace os
