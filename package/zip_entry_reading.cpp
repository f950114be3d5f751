// Reading one entry: the local header check, stored and deflated data with
// its CRC-32, and the finish with the data descriptor check.

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "package/dos_date_time.h"
#include "package/entry_crc.h"
#include "package/zip_archive.h"
#include "package/zip_raise.h"
#include "package/zip_records.h"
#include "platform/os/file_system.h"
#include "platform/os/target_file.h"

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
    if (!m_pInputBuffer) m_pInputBuffer = std::make_unique_for_overwrite<BYTE[]>(kInputBufferSize);
    const EntryFields& entry = m_entries[index];
    // Every entry of a single-volume archive lies on volume 0.
    if (entry.m_uDiskStart != 0) Raise(kCodeDamaged);
    CheckLocalHeader(index);
    if (entry.IsEncrypted()) Raise(kCodeNoPassword);
    if (entry.m_uMethod != kMethodStored) {
      if (entry.m_uMethod != kMethodDeflated) Raise(kCodeDamaged);
      if (!m_pInflater) m_pInflater = MakeEntryInflater(m_memory);
      const int result = m_pInflater->Start();
      RaiseForInflateResult(result);
    }
  } catch (...) {
    m_bufLocalExtra.clear();
    if (m_pInflater) m_pInflater->Abandon();
    m_memory.FreeAll();
    throw;
  }
  const EntryFields& entry = m_entries[index];
  m_uComprLeft = entry.m_uComprSize;
  m_uUncomprLeft = entry.m_uUncomprSize;
  m_uCrc32 = 0;
  m_uInputPending = 0;
  m_uInputPosition = 0;
  m_nOpenEntry = index;
  return true;
}

void ZipArchive::CheckLocalHeader(WORD index) {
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
  m_uFilePosition = extraStart + extraLength;

  // The entry's bytes must lie before the central directory and share none
  // with another entry: checked before any of its data is read.
  const std::uint64_t relativeEnd = m_uFilePosition + entry.m_uComprSize - m_uBytesBeforeArchive;
  const std::uint64_t centralStart = m_endRecord.uCentralOffset;
  if (!m_extents.Check(m_entries, index, relativeEnd, centralStart,
                       [this](const EntryFields& other) { return ClaimedExtentEnd(other); }))
    Raise(kCodeDamaged);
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
  const DWORD space = std::min(size, m_uUncomprLeft);
  const bool force = space == 0 && m_uComprLeft > 0;
  BYTE* out = static_cast<BYTE*>(buffer);
  return m_entries[m_nOpenEntry].m_uMethod == kMethodStored ? ReadStored(out, space, force)
                                                            : ReadDeflated(out, space, force);
}

// Stored data goes straight from the archive to the caller's buffer in one
// read. The bookkeeping is that of reading it through the input buffer in
// chunks of 16384 bytes: the chunks a copy reaches are taken from the
// remaining compressed bytes whole, and the position after them is where a
// data descriptor is looked for.
DWORD ZipArchive::ReadStored(BYTE* out, DWORD space, bool force) {
  const std::uint64_t available = std::uint64_t{m_uInputPending} + m_uComprLeft;
  const DWORD copied = static_cast<DWORD>(std::min<std::uint64_t>(space, available));
  DWORD chunked = 0;  // bytes of new chunks
  if (copied > m_uInputPending) {
    const DWORD needed = copied - m_uInputPending;
    const std::uint64_t whole = (std::uint64_t{needed} + kInputBufferSize - 1) / kInputBufferSize * kInputBufferSize;
    chunked = static_cast<DWORD>(std::min<std::uint64_t>(whole, m_uComprLeft));
  } else if (force && m_uInputPending == 0) {
    chunked = std::min(m_uComprLeft, kInputBufferSize);  // read and left unused
  }
  if (copied > 0) {
    const std::uint64_t from = m_uFilePosition - m_uInputPending;
    if (m_input.Read(from, out, copied) != copied) Raise(kCodeDamaged);
    m_uCrc32 = UpdateEntryCrc32(m_uCrc32, out, copied);
  }
  m_uFilePosition += chunked;
  m_uComprLeft -= chunked;
  m_uInputPending = m_uInputPending + chunked - copied;
  m_uUncomprLeft -= copied;
  return copied;
}

void ZipArchive::FillInput() {
  const DWORD chunk = std::min(m_uComprLeft, kInputBufferSize);
  if (m_input.Read(m_uFilePosition, m_pInputBuffer.get(), chunk) != chunk) Raise(kCodeDamaged);
  m_uFilePosition += chunk;
  m_uComprLeft -= chunk;
  m_uInputPending = chunk;
  m_uInputPosition = 0;
}

DWORD ZipArchive::ReadDeflated(BYTE* out, DWORD space, bool force) {
  DWORD delivered = 0;
  while (space > 0 || (force && m_uComprLeft > 0)) {
    if (m_uInputPending == 0 && m_uComprLeft > 0) FillInput();
    const BYTE* in = m_pInputBuffer.get() + m_uInputPosition;
    std::size_t inLeft = m_uInputPending;
    BYTE* next = out + delivered;
    std::size_t outLeft = space;
    int result = m_pInflater->Inflate(in, inLeft, next, outLeft);
    const DWORD consumed = m_uInputPending - static_cast<DWORD>(inLeft);
    const DWORD produced = space - static_cast<DWORD>(outLeft);
    m_uInputPosition += consumed;
    m_uInputPending -= consumed;
    m_uCrc32 = UpdateEntryCrc32(m_uCrc32, out + delivered, produced);
    m_uUncomprLeft -= produced;
    delivered += produced;
    space -= produced;
    if (result == Z_STREAM_END) break;
    // zlib answers Z_BUF_ERROR when it cannot move; a decompressor that
    // answers "go on" without moving would never end this loop.
    if (consumed == 0 && produced == 0 && result != Z_BUF_ERROR && result >= Z_OK) result = Z_BUF_ERROR;
    RaiseForInflateResult(result);
  }
  return delivered;
}

int ZipArchive::CloseEntry(const wchar_t* targetPath, bool afterException) {
  if (!targetPath) return FinishEntry(nullptr, nullptr, afterException);
  const std::wstring path(targetPath);
  return GuardAllocation([&] { return FinishEntry(&path, nullptr, afterException); });
}

// The work of CloseEntry. The extracted file's times and attributes are set
// through target, the file still open, when ExtractEntry has one, or by
// targetPath.
int ZipArchive::FinishEntry(const std::wstring* targetPath, os::TargetFile* target, bool afterException) {
  if (m_nOpenEntry < 0) Raise(kCodeNoEntryToClose);
  const EntryFields& entry = m_entries[m_nOpenEntry];
  int result = 1;
  if (!afterException) {
    if (m_uUncomprLeft == 0) {
      if (m_uCrc32 != entry.m_uCrc32) Raise(kCodeBadCrc);
    } else {
      result = -1;  // not read to the end: the CRC-32 says nothing
    }
    if (entry.m_uMethod == kMethodDeflated && m_pInflater) m_pInflater->End();
    if (target) {
      std::int64_t seconds = 0;
      if (DosDateTimeToSeconds(entry.m_uModDate, entry.m_uModTime, seconds)) target->SetTimes(seconds);
      if (!target->SetAttributes(entry.m_uExternalAttr)) result = -2;
    } else if (targetPath) {
      SetFileTimes(*targetPath, entry.m_uModDate, entry.m_uModTime);
      if (!os::SetFileAttributes(*targetPath, entry.m_uExternalAttr)) result = -2;
    }
  }
  m_bufLocalExtra.clear();
  if (entry.HasDataDescriptor()) CheckDataDescriptor(entry);
  DropOpenEntry();
  return result;
}

// The descriptor stands where the entry's data reading stopped; its
// signature is optional.
void ZipArchive::CheckDataDescriptor(const EntryFields& entry) {
  BYTE signature[kDescriptorSignatureSize];
  if (m_input.Read(m_uFilePosition, signature, kDescriptorSignatureSize) != kDescriptorSignatureSize)
    Raise(kCodeDamaged);
  if (GetSignature(signature) == kDescriptorSignature) m_uFilePosition += kDescriptorSignatureSize;
  BYTE d[kDescriptorSize];
  if (m_input.Read(m_uFilePosition, d, kDescriptorSize) != kDescriptorSize) Raise(kCodeDamaged);
  m_uFilePosition += kDescriptorSize;
  if (Get(d, kDescriptorCrc) != entry.m_uCrc32 || Get(d, kDescriptorComprSize) != entry.m_uComprSize ||
      Get(d, kDescriptorUncomprSize) != entry.m_uUncomprSize)
    Raise(kCodeDamaged);
}

// No entry open any more; the decompressor's state and memory are let go
// unchecked.
void ZipArchive::DropOpenEntry() {
  m_nOpenEntry = -1;
  m_bufLocalExtra.clear();
  m_uInputPending = 0;
  m_uInputPosition = 0;
  if (m_pInflater) m_pInflater->Abandon();
  m_memory.FreeAll();
}

}  // namespace qk_zp
