#pragma once
// The viewer's way of opening a package and extracting it, once for all who
// open packages that way (the viewer, mvktool, the fuzzing targets):
//
//   OpenPackage          open read-only, read the comment's keys, refuse a
//                        version above kMaxPackageVersion, set the
//                        entry-name encoding switch from the Encoding key
//   ExtractEveryEntry    every entry by index, flattened, into a directory
//                        that exists, stopping at the first that fails;
//                        then close the archive normally. Large packages
//                        are written by several threads where the machine
//                        has the processors, with the outcome of writing
//                        the entries one by one (package/parallel_extraction.h);
//                        with a course, entries wanted sooner are written
//                        before their turn and each is told as it is
//                        written, again with the order's outcome
//                        (package/extraction_course.h)
//
// Each returns what happened, the reader's exception included; nothing here
// shows anything. Making the directory, and what a failure means to the
// user, are the caller's. Memory running out outside the reader's own
// operations raises std::bad_alloc.

#include <optional>
#include <string>
#include <vector>

#include "package/package_format.h"
#include "package/zip_archive.h"
#include "support/zip_archive_exception.h"

namespace pkg {

enum class VersionRule {
  kRefuseNewer,  // as the viewer: a version above kMaxPackageVersion refuses the package
  kAcceptAny,    // to look inside any package: the version is only reported
};

struct OpenedPackage {
  // What the reader raised while opening or reading the comment: the
  // package cannot be opened.
  std::optional<qk_zp::ZipArchiveException> raised;
  // The comment, decoded under the switch as it was before (this package's
  // own Encoding key applies from the entries on), and its keys.
  std::wstring strComment;
  CommentFormat format;
  // The version is above kMaxPackageVersion and the rule refuses it: the
  // switch is left as it was.
  bool bRefused = false;

  bool Opened() const { return !raised && !bRefused; }
};

// Opens the package at `path` with `archive`, which is closed. The switch is
// set exactly when the package is opened and not refused: to the Encoding
// key's number, 0 for an empty comment or a missing key.
OpenedPackage OpenPackage(qk_zp::ZipArchive& archive, const std::wstring& path, VersionRule rule);

struct Extraction {
  int nEntryCount = 0;
  // Entries 0 to nExtracted - 1 were extracted.
  int nExtracted = 0;
  // Entry nExtracted returned false; no later entry was tried.
  bool bEntryFailed = false;
  // The stored name (converted as GetEntryHeader hands it out) of the entry
  // that returned false or whose extraction raised, for messages.
  std::string strFailedName;
  // The system's reason why its file could not be created or written (an
  // errno value; see ZipArchive::GetLastFileError), 0 when not known.
  DWORD dwFileError = 0;
  // The file that the entry which failed left on disk, partly or wrongly
  // written (ZipArchive::GetLastTargetFile); empty when it left none.
  std::wstring strFailedFile;
  // What the reader raised: in the extraction of entry nExtracted (the
  // archive is then left open, as the viewer leaves it), or in the close.
  std::optional<qk_zp::ZipArchiveException> raised;
  bool bRaisedOnClose = false;
  // The course asked the extraction to stop, and it did, before its end:
  // what it wrote is on disk, the archive is not closed.
  bool bStopped = false;

  bool AllExtracted() const { return !bEntryFailed && !raised && !bStopped; }
  // The entry whose extraction returned false, when nothing was raised
  // after it either.
  std::optional<int> FailedEntry() const;
};

class ExtractionCourse;

// Precondition: OpenPackage opened the archive. `directory` ends with a
// separator and exists. `course`, when given, is told of each entry as it
// is written, on the thread that wrote it, and asked which to write sooner
// and whether to stop.
Extraction ExtractEveryEntry(qk_zp::ZipArchive& archive, const std::wstring& directory,
                             ExtractionCourse* course = nullptr);

// The name each entry is extracted under (FlatEntryName of its decoded
// name), from the central directory before anything is written; none for
// an entry that writes nothing of its own. Untrusted, as the names are.
// Precondition: OpenPackage opened the archive.
std::vector<std::optional<std::wstring>> FlatEntryTargets(const qk_zp::ZipArchive& archive);

}  // namespace pkg
