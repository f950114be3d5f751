#pragma once
// A file that the archive reader extracts into: created, or emptied when it
// exists, and written from the start.
//
// Windows rules for replacing a file hold on every platform: a read-only
// file cannot be replaced. On Linux an existing file whose write permission
// bits are all clear counts as read-only, also for root, which the
// permission bits alone would not stop; on Windows the file system's own
// attributes decide, and a hidden or system file is refused as well, as the
// system refuses to create over one. A symbolic link (on Windows any
// reparse point) at the path is never followed: creating the file fails and
// nothing behind the link is touched. Nothing here creates a link.

#include <cstddef>
#include <cstdint>
#include <string>

namespace os {

class TargetFile {
 public:
  TargetFile() = default;
  ~TargetFile();
  TargetFile(const TargetFile&) = delete;
  TargetFile& operator=(const TargetFile&) = delete;

  // Creates the file, or empties an existing regular file that is not
  // read-only. False when the path cannot be created (missing folder, a
  // trailing separator, too long, no access), or names a directory, a
  // symbolic link, a read-only file or anything but a regular file.
  bool Create(const std::wstring& path);
  bool IsOpen() const { return m_nFd >= 0; }

  // Writes all the bytes; false when the system takes fewer (disk full,
  // I/O error).
  bool Write(const void* data, std::size_t size);

  // Last-write time in seconds since 1970-01-01 00:00:00 UTC; the access
  // time becomes the current time.
  bool SetTimes(std::int64_t lastWriteSeconds);

  // MS-DOS attributes. On Linux 0x01 (read-only) clears every write
  // permission bit and the other bits have no meaning for a file; on
  // Windows read-only, hidden, system and archive (0x01, 0x02, 0x04, 0x20)
  // become the file's attributes, and no others are set.
  bool SetAttributes(std::uint32_t attributes);

  // False when closing reports an error (a delayed write failure).
  bool Close();

 private:
  int m_nFd = -1;  // on Windows the handle, as HandleToLong gives it
};

}  // namespace os
