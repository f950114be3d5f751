#include "package/zip_archive.h"

#include <algorithm>
#include <cstring>

#include "package/entry_name_encoding.h"
#include "package/write_behind.h"
#include "package/zip_raise.h"
#include "package/zip_records.h"
#include "platform/os/name_lookup.h"
#include "platform/os/system_error_text.h"

namespace qk_zp {

using namespace records;

// Nothing is allocated until the reader needs it.
ZipArchive::ZipArchive() = default;

ZipArchive::~ZipArchive() {
  // The decompressor's state goes with the memory list; nothing is checked.
  m_reader.Drop();
  m_input.Close();
}

void ZipArchive::SetEntryNameEncoding(int value) { SetEntryNameEncodingValue(value); }

int ZipArchive::GetEntryNameEncoding() { return GetEntryNameEncodingValue(); }

void ZipArchive::ThrowIfClosed() const {
  if (IsClosed()) Raise(kCodeClosed);
}

void ZipArchive::Open(const std::wstring& path, int mode, int /*volumeSize: only for volumes, never read*/) {
  GuardAllocation([&] { OpenArchive(path, mode); });
}

void ZipArchive::OpenArchive(const std::wstring& path, int mode) {
  if (!IsClosed()) Raise(kCodeCannotOpen);
  m_nOpenEntry = -1;
  // Only reading: the package is never written, whatever the mode asks.
  if (mode != kOpenReadWrite && mode != kOpenReadOnly) Raise(kCodeCannotOpen);
  if (!m_input.Open(path)) RaiseCannotOpenFile(os::LastSystemError());
  if (m_pTargetNames) m_pTargetNames->Forget();
  m_entries.Clear();
  m_extents.Reset();
  m_endRecord = EndRecord{};
  m_uEndRecordPosition = 0;
  m_uBytesBeforeArchive = 0;
  ReadCentralDirectory();
}

// The end record is searched backwards from the end of the file, in blocks
// of 32768 bytes that overlap by 3 so that a signature across a boundary is
// found; the occurrence nearest the end wins.
std::uint64_t ZipArchive::LocateEndRecord() {
  const std::uint64_t length = m_input.Length();
  const std::uint64_t searched = std::min<std::uint64_t>(length, kEndSearchLength);
  if (searched == 0) Raise(kCodeNoEndRecord);
  auto block = std::make_unique_for_overwrite<BYTE[]>(kEndSearchBlock);
  std::uint64_t covered = 0;
  for (;;) {
    const std::uint64_t far = std::min<std::uint64_t>(covered + kEndSearchBlock, searched);
    const std::size_t size = static_cast<std::size_t>(far - covered);
    if (m_input.Read(length - far, block.get(), size) != size) Raise(kCodeDamaged);
    for (std::size_t i = size >= 4 ? size - 4 + 1 : 0; i-- > 0;) {
      if (GetSignature(block.get() + i) == kEndSignature) return length - far + i;
    }
    if (far >= searched) Raise(kCodeNoEndRecord);
    covered = far - 3;
  }
}

void ZipArchive::ReadCentralDirectory() {
  m_uEndRecordPosition = LocateEndRecord();
  BYTE record[kEndSize];
  if (m_input.Read(m_uEndRecordPosition, record, kEndSize) != kEndSize) Raise(kCodeDamaged);
  EndRecord& end = m_endRecord;
  end.uThisDisk = Get(record, kEndThisDisk);
  end.uCentralDisk = Get(record, kEndCentralDisk);
  end.uEntriesOnDisk = Get(record, kEndEntriesOnDisk);
  end.uEntriesTotal = Get(record, kEndEntriesTotal);
  end.uCentralSize = Get(record, kEndCentralSize);
  end.uCentralOffset = Get(record, kEndCentralOffset);
  const WORD commentLength = Get(record, kEndCommentLength);

  // Packages are single volumes; an archive spread over several is refused
  // outright rather than other volumes looked for.
  if (end.uThisDisk != 0 || end.uCentralDisk != 0) Raise(kCodeDamaged);
  m_nCurrentVolume = 0;

  // The central directory ends where the end record begins, so it must fit
  // before it. Computed in 64 bits: the sum of two stored 32-bit values
  // must not wrap round and pass.
  const std::uint64_t centralEnd = std::uint64_t{end.uCentralOffset} + end.uCentralSize;
  if (m_uEndRecordPosition < centralEnd) Raise(kCodeDamaged);

  end.bufComment.assign(commentLength, '\0');
  if (m_input.Read(m_uEndRecordPosition + kEndSize, end.bufComment.data(), commentLength) != commentLength)
    Raise(kCodeDamaged);

  m_uBytesBeforeArchive = m_uEndRecordPosition - centralEnd;
  if ((end.uCentralSize == 0) != (end.uEntriesTotal == 0)) Raise(kCodeDamaged);
  if (end.uCentralSize != 0) ReadCentralHeaders();
}

namespace {

struct HeadersFound {
  std::size_t nCount = 0;
  std::uint64_t uPartBytes = 0;  // their names, extra fields and comments
};

// The headers that can be read from position on, at most count of them and
// up to the first one cut short or without its signature. The records are
// allocated once at that size, which the file's own bytes bound whatever
// the end record claims.
HeadersFound FindCentralHeaders(ArchiveInput& input, std::uint64_t position, WORD count) {
  HeadersFound found;
  for (; found.nCount < count; ++found.nCount) {
    BYTE h[kCentralSize];
    if (input.Read(position, h, kCentralSize) != kCentralSize || Get(h, kCentralSignatureField) != kCentralSignature)
      break;
    const std::uint64_t parts =
        std::uint64_t{Get(h, kCentralNameLength)} + Get(h, kCentralExtraLength) + Get(h, kCentralCommentLength);
    found.uPartBytes += parts;
    position += kCentralSize + parts;
  }
  return found;
}

}  // namespace

void ZipArchive::ReadCentralHeaders() {
  const EndRecord& end = m_endRecord;
  std::uint64_t position = m_uBytesBeforeArchive + end.uCentralOffset;
  const HeadersFound found = FindCentralHeaders(m_input, position, end.uEntriesTotal);
  m_entries.Reserve(found.nCount, found.uPartBytes);
  for (WORD i = 0; i < end.uEntriesTotal; ++i) {
    BYTE h[kCentralSize];
    if (m_input.Read(position, h, kCentralSize) != kCentralSize) Raise(kCodeDamaged);
    if (Get(h, kCentralSignatureField) != kCentralSignature) Raise(kCodeDamaged);
    position += kCentralSize;
    EntryFields e;
    e.m_uVersionMadeBy = Get(h, kCentralVersionMadeBy);
    e.m_uVersionNeeded = Get(h, kCentralVersionNeeded);
    e.m_uFlag = Get(h, kCentralFlags);
    e.m_uMethod = Get(h, kCentralMethod);
    e.m_uModTime = Get(h, kCentralTime);
    e.m_uModDate = Get(h, kCentralDate);
    e.m_uCrc32 = Get(h, kCentralCrc);
    e.m_uComprSize = Get(h, kCentralComprSize);
    e.m_uUncomprSize = Get(h, kCentralUncomprSize);
    e.m_uDiskStart = Get(h, kCentralDiskStart);
    e.m_uInternalAttr = Get(h, kCentralInternalAttr);
    e.m_uExternalAttr = Get(h, kCentralExternalAttr);
    e.m_uOffset = Get(h, kCentralLocalOffset);
    // Name, extra field and comment follow each other and take the lengths
    // the header gives; a part cut off by the end of the file stays
    // zero-filled.
    const WORD nameLength = Get(h, kCentralNameLength);
    const WORD extraLength = Get(h, kCentralExtraLength);
    const WORD commentLength = Get(h, kCentralCommentLength);
    const std::size_t partsLength = std::size_t{nameLength} + extraLength + commentLength;
    m_input.Read(position, m_entries.Add(e, nameLength, extraLength, commentLength), partsLength);
    position += partsLength;
  }
}

std::wstring ZipArchive::GetArchiveComment() const {
  ThrowIfClosed();
  return GuardAllocation([&] { return DecodeArchiveText(m_endRecord.bufComment); });
}

int ZipArchive::GetEntryCount() const { return IsClosed() ? 0 : static_cast<int>(m_entries.size()); }

bool ZipArchive::GetEntryHeader(WORD index, EntryHeader& header) const {
  ThrowIfClosed();
  if (index >= m_entries.size()) return false;
  // Names are converted as they are handed out, under the switch in force
  // now: the switch is set from the comment after the archive is opened,
  // and UTF-8 names must not pass through the OEM conversion first.
  GuardAllocation([&] {
    m_entries.CopyTo(index, header);
    ConvertEntryName(header.m_bufName);
  });
  return true;
}

bool ZipArchive::IsEntryDirectory(WORD index) const {
  ThrowIfClosed();
  return index < m_entries.size() && m_entries[index].IsDirectory();
}

void ZipArchive::Close(bool afterException) {
  if (IsClosed() && (!afterException || !m_input.IsOpen())) return;
  if (!afterException) {
    if (m_nOpenEntry >= 0) CloseEntry(nullptr, false);
  } else {
    DropOpenEntry();
  }
  m_entries.Clear();
  m_extents.Reset();
  m_endRecord.bufComment.clear();
  m_bufLocalExtra.clear();
  m_input.Close();
  m_nCurrentVolume = -1;
}

}  // namespace qk_zp
