#include "package/planned_entry_writer.h"

#include "package/write_behind.h"
#include "platform/os/file_system.h"
#include "platform/os/target_file.h"

namespace qk_zp {

PlannedEntryWriter::PlannedEntryWriter(const ZipArchive& archive, bool writeBehind)
    : m_pBuffer(std::make_unique_for_overwrite<BYTE[]>(kBufferSize)) {
  m_input.ReadFileOf(archive.Input());
  if (writeBehind) m_pWriteBehind = std::make_unique<WriteBehind>();
}

PlannedEntryWriter::~PlannedEntryWriter() = default;

bool PlannedEntryWriter::Write(const PlannedEntry& entry, bool& created, ExtractProgress keepGoing,
                               void* keepGoingData) {
  created = false;
  try {
    if (entry.bDirectory) {
      // Both results are ignored: a directory entry never fails.
      created = true;
      ZipArchive::CreateDirectoryPath(entry.strTarget);
      os::SetFileAttributes(entry.strTarget, entry.fields.m_uExternalAttr);
      return true;
    }
    m_reader.Start(entry.fields, entry.uDataStart);
    os::TargetFile file;
    // Not made again after a failure, as ExtractEntry does for a folder that
    // may be missing: the entry is extracted in order then.
    if (!file.Create(entry.strTarget)) {
      m_reader.Drop();
      return false;
    }
    created = true;
    EntryFileOptions options;
    options.pBuffer = m_pBuffer.get();
    options.uBufferSize = kBufferSize;
    options.progress = keepGoing;
    options.progressData = keepGoingData;
    options.pWriteBehind = m_pWriteBehind.get();
    return WriteEntryData(m_reader, entry.fields, file, entry.strTarget, options).Extracted();
  } catch (...) {
    m_reader.Drop();
    return false;
  }
}

}  // namespace qk_zp
