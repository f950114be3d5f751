#pragma once
// Entries written before their turn because they are wanted sooner
// (ExtractionCourse::Prefer): by the thread that goes through the entries
// in order, with a reader state of its own, between the entries it
// extracts in order. Only an entry that no other entry meets by its name
// goes first; the one in order then passes it over. One that cannot be
// written ahead is left as it was and goes in its turn, with the order's
// outcome. Without a course nothing is written ahead.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "package/planned_entry_writer.h"
#include "package/zip_archive.h"

namespace pkg {

class ExtractionCourse;

class EntriesAhead {
 public:
  // `course` may be null. Precondition: the archive is open and stays so.
  EntriesAhead(qk_zp::ZipArchive& archive, const std::wstring& directory, ExtractionCourse* course, bool writeBehind);
  ~EntriesAhead();
  EntriesAhead(const EntriesAhead&) = delete;
  EntriesAhead& operator=(const EntriesAhead&) = delete;

  ExtractionCourse* Course() const { return m_pCourse; }
  bool Stopped() const;

  // Writes the wanted entries from `from` on that may go first. A wanted
  // entry before `from` (given out already) goes to `sooner`, when there
  // is one.
  void WriteWanted(int from, const std::function<void(int)>& sooner = {});
  // Whether the entry is held back (ExtractionCourse::HoldBack) and not
  // wanted, and nothing is to stop.
  bool Held(int index) const;
  // Waits while it is, or until an entry is wanted.
  void WaitWhileHeld(int index) const;
  // Whether the entry was written ahead.
  bool Written(int index) const { return index >= 0 && index < static_cast<int>(m_written.size()) && m_written[index]; }
  // Tells the course that entry `index` is written, as the order wrote it.
  void Told(int index) const;
  // After entry `failed` failed: the entries after it that were written
  // ahead are withdrawn and removed, as extracting in order leaves none.
  void RemoveAfter(int failed);

 private:
  void WriteAhead(int index);
  static bool KeepGoing(DWORD, void* ahead);

  qk_zp::ZipArchive& m_archive;
  const std::wstring m_strDirectory;
  ExtractionCourse* const m_pCourse;
  const bool m_bWriteBehind;
  std::vector<char> m_written;
  std::vector<std::wstring> m_targets;                   // of the entries written ahead
  std::unique_ptr<qk_zp::PlannedEntryWriter> m_pWriter;  // made for the first
};

}  // namespace pkg
