#pragma once
// The file-system calls the archive reader makes by path: directories,
// attributes and times. None of them follows a symbolic link at the path's
// last component (on Windows: a reparse point, a junction too).

#include <cstdint>
#include <string>

namespace os {

// True when the path names an existing directory (a link to one counts).
bool IsDirectory(const std::wstring& path);

// Creates one directory level; false when it exists or cannot be made.
bool CreateDirectory(const std::wstring& path);

// MS-DOS attributes of an existing file or directory. On Windows they are
// the file system's own: read-only, hidden, system and archive (0x01, 0x02,
// 0x04, 0x20) are set as given, other bits never. On Linux, for a file,
// 0x01 (read-only) clears every write permission bit and its absence gives
// the owner's write bit back to a file that had none; a directory keeps
// its permissions: as on Windows, a read-only directory still takes new
// files. A path that ends with a separator names a directory: a file there
// is left alone. False when nothing is at the path, it is a symbolic link
// (on Windows any reparse point), it is a file named as a directory, or
// the change is refused.
bool SetFileAttributes(const std::wstring& path, std::uint32_t attributes);

// Removes the file at the path (a link itself, never what it points to);
// false when nothing is removed. A directory is never removed.
bool RemoveFile(const std::wstring& path);

// Removes the empty directory at the path (never a link, never a file);
// a trailing separator is allowed. False when nothing is removed.
bool RemoveEmptyDirectory(const std::wstring& path);

// Last-write time in seconds since 1970-01-01 00:00:00 UTC; the access time
// becomes the current time. False when the times cannot be set.
bool SetFileTimes(const std::wstring& path, std::int64_t lastWriteSeconds);

}  // namespace os
