// Reading one entry: the local header check, then its data through the
// reader's EntryReader, and the finish with the data descriptor check.

#include <zlib.h>

#include "package/zip_archive.h"
#include "package/zip_raise.h"
#include "package/zip_records.h"
#include "platform/os/file_system.h"

namespace qk_zp {

using namespace records;

void RaiseForInflateResult(int result) {
  switch (result) {
    case Z_ERRNO:
      Raise(kCodeUnknown);
    case Z_STREAM_ERROR:
      Raise(kCodeZlibStream);
    case Z_DATA_ERROR:
      Raise(kCodeDataError);
    case Z_MEM_ERROR:
      Raise(kCodeMemory);
    case Z_BUF_ERROR:
      Raise(kCodeBufferError);
    case Z_VERSION_ERROR:
      Raise(kCodeVersionError);
    default:
      return;  // Z_OK, Z_STREAM_END, Z_NEED_DICT and anything else: go on
  }
}

bool ZipArchive::OpenEntry(WORD index) {
  return GuardAllocation([&] { return OpenEntryChecked(index); });
}

bool ZipArchive::OpenEntryChecked(WORD index) {
  if (index >= m_entries.size()) return false;
  if (m_nOpenEntry >= 0) Raise(kCodeEntryOpen);
  try {
    m_reader.Start(m_entries[index], LocateEntryData(index));
  } catch (...) {
    m_bufLocalExtra.clear();
    m_reader.Drop();
    throw;
  }
  m_nOpenEntry = index;
  return true;
}

std::uint64_t ZipArchive::LocateEntryData(WORD index) {
  const EntryFields& entry = m_entries[index];
  // Every entry of a single-volume archive lies on volume 0.
  if (entry.m_uDiskStart != 0) Raise(kCodeDamaged);
  const std::uint64_t dataStart = CheckLocalHeader(index);
  if (entry.IsEncrypted()) Raise(kCodeNoPassword);
  return dataStart;
}

std::uint64_t ZipArchive::CheckLocalHeader(WORD index) {
  const EntryFields& entry = m_entries[index];
  const std::uint64_t localStart = m_uBytesBeforeArchive + entry.m_uOffset;
  BYTE h[kLocalSize];
  if (m_input.Read(localStart, h, kLocalSize) != kLocalSize) Raise(kCodeDamaged);
  const WORD flags = Get(h, kLocalFlags);
  if (Get(h, kLocalSignatureField) != kLocalSignature || flags != entry.m_uFlag ||
      Get(h, kLocalMethod) != entry.m_uMethod)
    Raise(kCodeDamaged);
  if (entry.m_uMethod != kMethodStored && entry.m_uMethod != kMethodDeflated) Raise(kCodeDamaged);
  const WORD nameLength = Get(h, kLocalNameLength);
  if (nameLength != m_entries.Name(index).size()) Raise(kCodeDamaged);
  if ((flags & kFlagDataDescriptor) == 0 &&
      (Get(h, kLocalCrc) != entry.m_uCrc32 || Get(h, kLocalComprSize) != entry.m_uComprSize ||
       Get(h, kLocalUncomprSize) != entry.m_uUncomprSize))
    Raise(kCodeDamaged);

  // The local name is skipped unread; the extra field is kept with the entry.
  const WORD extraLength = Get(h, kLocalExtraLength);
  const std::uint64_t extraStart = localStart + kLocalSize + nameLength;
  m_bufLocalExtra.assign(extraLength, '\0');
  if (m_input.Read(extraStart, m_bufLocalExtra.data(), extraLength) != extraLength) Raise(kCodeDamaged);
  const std::uint64_t dataStart = extraStart + extraLength;

  // The entry's bytes must lie before the central directory and share none
  // with another entry: checked before any of its data is read.
  const std::uint64_t relativeEnd = dataStart + entry.m_uComprSize - m_uBytesBeforeArchive;
  const std::uint64_t centralStart = m_endRecord.uCentralOffset;
  if (!m_extents.Check(m_entries, index, relativeEnd, centralStart,
                       [this](const EntryFields& other) { return ClaimedExtentEnd(other); }))
    Raise(kCodeDamaged);
  return dataStart;
}

// The extent an entry not yet opened claims through its local header; just
// the 30 fixed bytes when they cannot be read.
std::uint64_t ZipArchive::ClaimedExtentEnd(const EntryFields& entry) {
  BYTE h[kLocalSize];
  std::uint64_t end = std::uint64_t{entry.m_uOffset} + kLocalSize;
  if (m_input.Read(m_uBytesBeforeArchive + entry.m_uOffset, h, kLocalSize) == kLocalSize)
    end += std::uint64_t{Get(h, kLocalNameLength)} + Get(h, kLocalExtraLength) + entry.m_uComprSize;
  return end;
}

DWORD ZipArchive::ReadEntry(void* buffer, DWORD size) {
  if (m_nOpenEntry < 0) Raise(kCodeNoEntryToRead);
  if (!buffer || size == 0) return 0;
  return m_reader.Read(static_cast<BYTE*>(buffer), size);
}

int ZipArchive::CloseEntry(const wchar_t* targetPath, bool afterException) {
  if (!targetPath) return FinishEntry(nullptr, afterException);
  const std::wstring path(targetPath);
  return GuardAllocation([&] { return FinishEntry(&path, afterException); });
}

// The work of CloseEntry. An exception leaves the entry open.
int ZipArchive::FinishEntry(const std::wstring* targetPath, bool afterException) {
  if (m_nOpenEntry < 0) Raise(kCodeNoEntryToClose);
  const EntryFields& entry = m_entries[m_nOpenEntry];
  int result = 1;
  if (!afterException) {
    result = m_reader.End();
    if (targetPath) {
      SetFileTimes(*targetPath, entry.m_uModDate, entry.m_uModTime);
      if (!os::SetFileAttributes(*targetPath, entry.m_uExternalAttr)) result = -2;
    }
  }
  m_bufLocalExtra.clear();
  m_reader.CheckDataDescriptor();
  DropOpenEntry();
  return result;
}

// No entry open any more; the decompressor's state and memory are let go
// unchecked.
void ZipArchive::DropOpenEntry() {
  m_nOpenEntry = -1;
  m_bufLocalExtra.clear();
  m_reader.Drop();
}

}  // namespace qk_zp
