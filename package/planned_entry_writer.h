#pragma once
// Writing one entry that the archive's reader has planned
// (ZipArchive::PlanFlatEntry) through a reader state and a buffer of its
// own over the same archive file, beside the reader and on another thread
// if need be: what ExtractEntry would write for it. The workers of a
// parallel extraction write their entries so, and so does the reader for an
// entry written before its turn.

#include <cstdint>
#include <memory>
#include <string>

#include "package/entry_file_writing.h"
#include "package/entry_header.h"
#include "package/entry_reader.h"
#include "package/zip_archive.h"

namespace qk_zp {

class WriteBehind;

// An entry the reader has planned.
struct PlannedEntry {
  int nIndex = 0;
  bool bDirectory = false;
  std::wstring strTarget;
  EntryFields fields;
  std::uint64_t uDataStart = 0;
};

class PlannedEntryWriter {
 public:
  static constexpr DWORD kBufferSize = 256 * 1024;

  // Precondition: `archive` is open, and stays so while this writer lives.
  // Large entries' files are written on a thread of their own with
  // `writeBehind`. Memory running out raises std::bad_alloc.
  PlannedEntryWriter(const ZipArchive& archive, bool writeBehind);
  ~PlannedEntryWriter();
  PlannedEntryWriter(const PlannedEntryWriter&) = delete;
  PlannedEntryWriter& operator=(const PlannedEntryWriter&) = delete;

  // Writes `entry`; false for every way it can fail, whatever it raised.
  // `created` tells whether its file or directory was made (what is at its
  // target is then the entry's). `keepGoing` is asked after each part, and
  // stops the entry when it says no (the entry then fails).
  bool Write(const PlannedEntry& entry, bool& created, ExtractProgress keepGoing, void* keepGoingData);

 private:
  ArchiveInput m_input;
  EntryReader m_reader{m_input};
  std::unique_ptr<BYTE[]> m_pBuffer;
  std::unique_ptr<WriteBehind> m_pWriteBehind;
};

}  // namespace qk_zp
