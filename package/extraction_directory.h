#pragma once
// The directory a run extracts its package into, and its removal.
//
// The directory is the base path of qk_std::MakeTempDirectoryName with "MB"
// appended. It is created atomically and for this user only (mode 0700),
// and a name at which anything already exists is never used: neither a
// directory left by another run started in the same second nor a symbolic
// link planted by someone else. The next name of the same form is tried
// instead. The directory is held from its creation to its removal
// (os::CreateHeldDirectory): the web view serves its files, and its removal
// finds it, even when another program moves it or puts a link at its name.

#include <string>

#include "platform/win_types.h"
#include "support/temp_directory.h"

namespace pkg {

struct ExtractionDirectory {
  // The directory this run created, ending with the separator: the only path
  // to store as the extraction directory and to delete when the run ends.
  // Empty when no directory could be created.
  std::wstring strDirectory;
  // The last name tried, ending with the separator: the one to show when the
  // creation failed. Whatever is there belongs to someone else; it must never
  // be stored as the extraction directory nor deleted.
  std::wstring strLastCandidate;
  // Why the last name could not be made (an errno value), 0 when not known
  // (every name was taken).
  DWORD dwError = 0;

  bool Created() const { return !strDirectory.empty(); }
};

// Creates a fresh extraction directory from the namer's names: each attempt
// takes the namer's next base path and appends "MB". A name that exists
// already is passed over; any other failure (the temporary folder missing,
// no permission, a name too long) ends the attempts at once, as a new name
// would not help. Names are tried until every number of the name's form
// has been (runs started within one second share the clock's part).
ExtractionDirectory CreateExtractionDirectory(qk_std::TempDirectoryNamer& namer);

// The same with names made from the clock and the temporary folder now.
ExtractionDirectory CreateExtractionDirectory();

// Deletes the directory with everything in it. S_OK when nothing is at the
// path or all of it was deleted; E_FAIL otherwise. A trailing separator is
// allowed. Read-only files and directories are deleted too; a symbolic link
// inside is removed, never followed. A symbolic link (or a file) given as the
// directory is not touched and gives E_FAIL, so what it points to is safe.
// When some content cannot be removed (or memory runs out on the way), the
// directory and what is left in it stay. A directory that
// CreateExtractionDirectory made is deleted wherever it has been moved, and
// what is at its path then is left alone. Never raises.
HRESULT RemoveDirectoryTree(const std::wstring& directory);

}  // namespace pkg
