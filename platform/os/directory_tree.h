#pragma once
// Directories as the extraction directory needs them: made exclusively for
// this user, tested without following links, and deleted with their content
// without ever leaving the tree through a symbolic link.
//
// Paths are wide text; a trailing separator is allowed and means the same
// path without it.

#include <string>

namespace os {

enum class CreateDirectoryResult {
  kCreated,  // a new directory, mode 0700, is at the path
  kExists,   // something (a directory, a file, a symbolic link, even a dangling one) is already there; untouched
  kFailed,   // nothing was created (a missing parent, no permission, a name too long, ...)
};

// One level, mode 0700, and only when nothing at all is at the path.
CreateDirectoryResult CreateDirectoryExclusive(const std::wstring& path);

// True when anything is at the path; a symbolic link counts as itself, also
// when what it points to is missing.
bool PathExistsNoFollow(const std::wstring& path);

enum class RemoveTreeResult {
  kRemoved,  // the directory and everything in it are gone
  kMissing,  // nothing was at the path
  kFailed,   // something could not be removed; see below
};

// Deletes the directory at the path with everything in it. Read-only files
// and directories are deleted too: a directory gets its owner's permissions
// back before its content is removed. A symbolic link inside is removed
// itself, never what it points to. The path itself must name a directory:
// a symbolic link there (also one to a directory) or a file is left alone
// and the result is kFailed, so the target of a link is never touched. When
// some content cannot be removed, the rest is still removed, and every
// directory that still holds something stays. The paths "/", "." and ".." as
// the last component are refused (kFailed).
RemoveTreeResult RemoveTree(const std::wstring& path);

}  // namespace os
