#include "package/entry_reader.h"

#include <zlib.h>

#include <algorithm>

#include "package/entry_crc.h"
#include "package/zip_raise.h"
#include "package/zip_records.h"

namespace qk_zp {

using namespace records;

void EntryReader::Start(const EntryFields& entry, std::uint64_t dataStart) {
  if (!m_pInputBuffer) m_pInputBuffer = std::make_unique_for_overwrite<BYTE[]>(kInputBufferSize);
  if (entry.m_uMethod != kMethodStored) {
    if (entry.m_uMethod != kMethodDeflated) Raise(kCodeDamaged);
    if (!m_pInflater) m_pInflater = MakeEntryInflater(m_memory);
    try {
      RaiseForInflateResult(m_pInflater->Start());
    } catch (...) {
      Drop();
      throw;
    }
  }
  m_entry = entry;
  m_uFilePosition = dataStart;
  m_uComprLeft = entry.m_uComprSize;
  m_uUncomprLeft = entry.m_uUncomprSize;
  m_uCrc32 = 0;
  m_uInputPending = 0;
  m_uInputPosition = 0;
}

DWORD EntryReader::Read(BYTE* out, DWORD size) {
  const DWORD space = std::min(size, m_uUncomprLeft);
  const bool force = space == 0 && m_uComprLeft > 0;
  return m_entry.m_uMethod == kMethodStored ? ReadStored(out, space, force) : ReadDeflated(out, space, force);
}

// Stored data goes straight from the archive to the caller's buffer in one
// read. The bookkeeping is that of reading it through the input buffer in
// chunks of 16384 bytes: the chunks a copy reaches are taken from the
// remaining compressed bytes whole, and the position after them is where a
// data descriptor is looked for.
DWORD EntryReader::ReadStored(BYTE* out, DWORD space, bool force) {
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

void EntryReader::FillInput() {
  const DWORD chunk = std::min(m_uComprLeft, kInputBufferSize);
  if (m_input.Read(m_uFilePosition, m_pInputBuffer.get(), chunk) != chunk) Raise(kCodeDamaged);
  m_uFilePosition += chunk;
  m_uComprLeft -= chunk;
  m_uInputPending = chunk;
  m_uInputPosition = 0;
}

DWORD EntryReader::ReadDeflated(BYTE* out, DWORD space, bool force) {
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

int EntryReader::End() {
  int result = 1;
  if (m_uUncomprLeft == 0) {
    if (m_uCrc32 != m_entry.m_uCrc32) Raise(kCodeBadCrc);
  } else {
    result = -1;  // not read to the end: the CRC-32 says nothing
  }
  if (m_entry.m_uMethod == kMethodDeflated && m_pInflater) m_pInflater->End();
  return result;
}

void EntryReader::CheckDataDescriptor() {
  if (!m_entry.HasDataDescriptor()) return;
  // The descriptor stands where the entry's data reading stopped; its
  // signature is optional.
  BYTE signature[kDescriptorSignatureSize];
  if (m_input.Read(m_uFilePosition, signature, kDescriptorSignatureSize) != kDescriptorSignatureSize)
    Raise(kCodeDamaged);
  if (GetSignature(signature) == kDescriptorSignature) m_uFilePosition += kDescriptorSignatureSize;
  BYTE d[kDescriptorSize];
  if (m_input.Read(m_uFilePosition, d, kDescriptorSize) != kDescriptorSize) Raise(kCodeDamaged);
  m_uFilePosition += kDescriptorSize;
  if (Get(d, kDescriptorCrc) != m_entry.m_uCrc32 || Get(d, kDescriptorComprSize) != m_entry.m_uComprSize ||
      Get(d, kDescriptorUncomprSize) != m_entry.m_uUncomprSize)
    Raise(kCodeDamaged);
}

void EntryReader::Drop() {
  m_uInputPending = 0;
  m_uInputPosition = 0;
  if (m_pInflater) m_pInflater->Abandon();
  m_memory.FreeAll();
}

}  // namespace qk_zp
