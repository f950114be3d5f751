#pragma once
// A file that the archive reader extracts into: created, or emptied when it
// exists, and written from the start.
//
// Windows rules for replacing a file hold here too: an existing file whose
// write permission bits are all clear counts as read-only and cannot be
// replaced, also for root, which the permission bits alone would not stop.
// A symbolic link at the path is never followed: creating the file fails
// and nothing behind the link is touched. Nothing here creates a link.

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

  // MS-DOS attributes: 0x01 (read-only) clears every write permission bit;
  // the other bits have no meaning for a file here.
  bool SetAttributes(std::uint32_t attributes);

  // False when closing reports an error (a delayed write failure).
  bool Close();

 private:
  int m_nFd = -1;
};

}  // namespace os
