/*
 * Writes entries the course asks for before the pass in order reaches them. WriteWanted takes the
 * requests one at a time and WriteAhead plans and writes each. A success is recorded in m_written
 * and m_targets, so that the pass can skip the entry and RemoveAfter can take it back. After any
 * other result the entry stays unmarked and the course is resumed, which leaves the outcome to the
 * entry's own turn.
 */
#include "package/entries_ahead.h"

#include <new>

#include "package/extraction_course.h"
#include "platform/os/file_system.h"
#include "support/zip_archive_exception.h"

namespace pkg {

EntriesAhead::EntriesAhead(qk_zp::ZipArchive& archive, const std::wstring& directory, ExtractionCourse* course,
                           bool writeBehind)
    : m_archive(archive), m_strDirectory(directory), m_pCourse(course), m_bWriteBehind(writeBehind) {
  // Without a course both vectors stay empty, so Written is false for every index and RemoveAfter
  // does nothing.
  if (m_pCourse) {
    m_written.assign(static_cast<std::size_t>(archive.GetEntryCount()), 0);
    m_targets.resize(m_written.size());
  }
}

EntriesAhead::~EntriesAhead() = default;

bool EntriesAhead::Stopped() const { return m_pCourse && m_pCourse->StopRequested(); }

bool EntriesAhead::Held(int index) const {
  return m_pCourse && m_pCourse->Holding() && !m_pCourse->Wanted(index) && !Stopped();
}

void EntriesAhead::WaitWhileHeld(int index) const {
  if (m_pCourse) m_pCourse->WaitWhileHeld(index);
}

void EntriesAhead::Told(int index) const {
  if (m_pCourse) m_pCourse->EntryWritten(index);
}

void EntriesAhead::WriteWanted(int from, const std::function<void(int)>& sooner) {
  if (!m_pCourse) return;
  while (const std::optional<int> wanted = m_pCourse->TakePreferred()) {
    if (Stopped()) return;
    if (*wanted < from) {
      if (sooner) sooner(*wanted);
    } else if (!Written(*wanted)) {
      WriteAhead(*wanted);
    }
  }
}

bool EntriesAhead::KeepGoing(DWORD, void* ahead) { return !static_cast<const EntriesAhead*>(ahead)->Stopped(); }

void EntriesAhead::WriteAhead(int index) {
  using Plan = qk_zp::ZipArchive::FlatEntryPlan;
  qk_zp::PlannedEntry entry;
  Plan plan;
  try {
    // Gives its name out, as the order would; no other entry has it.
    plan = m_archive.PlanFlatEntry(static_cast<WORD>(index), m_strDirectory.c_str());
    if (plan.kind == Plan::Kind::kFile) {
      entry = {index, false, std::move(plan.strTarget), plan.fields, plan.uDataStart};
      // Made inside the try, so that a lack of memory here also sends the entry to its turn.
      if (!m_pWriter) m_pWriter = std::make_unique<qk_zp::PlannedEntryWriter>(m_archive, m_bWriteBehind);
    }
  } catch (const qk_zp::ZipArchiveException&) {
    plan.kind = Plan::Kind::kResult;  // raised again in its turn
  } catch (const std::bad_alloc&) {
    plan.kind = Plan::Kind::kResult;
  }
  if (plan.kind != Plan::Kind::kFile) {
    m_pCourse->Resume();  // it goes in its turn, which is not to be held back
    return;
  }
  // Tells a file this attempt made from one that was there before; only the former is removed on
  // failure.
  bool created = false;
  if (!m_pWriter->Write(entry, created, &KeepGoing, this)) {
    // Its turn gives it the order's outcome, and is not to be held back.
    if (created) os::RemoveFile(entry.strTarget);
    m_pCourse->Resume();
    return;
  }
  m_written[index] = 1;
  m_targets[index] = std::move(entry.strTarget);
  m_pCourse->EntryWritten(index);
}

void EntriesAhead::RemoveAfter(int failed) {
  // Starts after the failed entry: 3 begins at 4, and -1 withdraws them all. The course hears of
  // each withdrawal before the file goes, and the cleared flag keeps a second call from repeating
  // it.
  for (std::size_t index = failed + 1; index < m_written.size(); ++index) {
    if (!m_written[index]) continue;
    m_pCourse->EntryWithdrawn(static_cast<int>(index));
    os::RemoveFile(m_targets[index]);
    m_written[index] = 0;
  }
}

}  // namespace pkg
