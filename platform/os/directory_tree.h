#pragma once
// Directories as the extraction directory needs them: made exclusively for
// this user, tested without following links, and deleted with their content
// without ever leaving the tree through a symbolic link.
//
// Paths are wide text; a trailing separator is allowed and means the same
// path without it.

#include <memory>
#include <string>

#include "platform/os/folder.h"

namespace os {

enum class CreateDirectoryResult {
  kCreated,  // a new directory, mode 0700, is at the path
  kExists,   // something (a directory, a file, a symbolic link, even a dangling one) is already there; untouched
  kFailed,   // nothing was created (a missing parent, no permission, a name too long, ...)
};

// One level, mode 0700, and only when nothing at all is at the path.
CreateDirectoryResult CreateDirectoryExclusive(const std::wstring& path);

// The same for a directory that this process then holds: it is opened as
// it is made (in the parent folder as opened then, without following a
// link), and that descriptor stands for it until RemoveTree is given its
// path. HeldDirectory gives it to whatever serves the directory's files, so
// that another program that moves the directory, or puts a link at its
// name or in place of a folder above it, makes nothing outside it
// reachable; and RemoveTree removes this directory wherever it is by then.
CreateDirectoryResult CreateHeldDirectory(const std::wstring& path);

// The directory that CreateHeldDirectory made at `path` (a trailing
// separator allowed) and RemoveTree has not removed yet; null for any other
// path.
std::shared_ptr<const Folder> HeldDirectory(const std::wstring& path);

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
//
// A directory that CreateHeldDirectory made at the path is removed through
// the descriptor it holds, wherever it has been moved meanwhile (kMissing
// when it is nowhere any more), and is held no longer; what is at the path
// then, if it is not that directory, is left alone.
RemoveTreeResult RemoveTree(const std::wstring& path);

}  // namespace os
