#pragma once
// Writing the data of one entry into its file as the data is read, then
// finishing the entry through the still open file: its CRC-32 compared, its
// times and attributes set, its data descriptor checked. The reader's
// ExtractEntry writes its files this way, and so does each thread of a
// parallel extraction.

#include <string>

#include "package/entry_header.h"
#include "platform/win_types.h"

namespace os {
class TargetFile;
}

namespace qk_zp {

class EntryReader;
class WriteBehind;

// Called after each part of an entry is written, with the bytes written so
// far; a false answer stops the extraction of the entry.
using ExtractProgress = bool (*)(DWORD bytesWritten, void* progressData);

struct EntryFileOptions {
  // Where the data is read into and written from, a part at a time.
  BYTE* pBuffer = nullptr;
  DWORD uBufferSize = 0;
  ExtractProgress progress = nullptr;
  void* progressData = nullptr;
  // Writes the parts of a large entry on a thread of its own, several to a
  // block (when a part fits in one); the progress then hears of each part
  // as it is handed over.
  WriteBehind* pWriteBehind = nullptr;
};

// What WriteBehind is worth it for: below this the thread's hand-overs
// cost more than they give.
inline constexpr DWORD kWriteBehindFrom = 1024 * 1024;

struct EntryFileResult {
  // A write failed (disk full, an I/O error): the file is removed and the
  // entry dropped, with the system's reason (an errno value).
  bool bWriteFailed = false;
  DWORD dwError = 0;
  // Otherwise the entry was finished: 1, or -1 when its data was not read to
  // its end, or -2 when its attributes could not be set; and whether closing
  // the file reported no error.
  int nFinish = 0;
  bool bClosed = false;

  bool Extracted() const { return !bWriteFailed && nFinish == 1 && bClosed; }
};

// Precondition: `reader` has `entry` started, and `file` was just created
// at `target`. Raises what reading and finishing the entry raise, the entry
// then still started and the file keeping what was written.
EntryFileResult WriteEntryData(EntryReader& reader, const EntryFields& entry, os::TargetFile& file,
                               const std::wstring& target, const EntryFileOptions& options);

}  // namespace qk_zp
