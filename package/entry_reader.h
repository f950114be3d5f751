#pragma once
// The data of one entry as it is read from the archive: stored bytes as they
// stand, deflated bytes inflated, with the CRC-32 of what comes out, and the
// data descriptor that may follow them. The reader's open entry is read
// through one; each thread of a parallel extraction reads its entries
// through one of its own, over an input of its own.
//
// The sizes and the data come from the archive and are untrusted: what is
// read is bounded by the entry's stated compressed size, what is delivered
// by its stated uncompressed size, and the input goes through one buffer of
// kInputBufferSize bytes, so that the memory does not grow with the entry.

#include <cstdint>
#include <memory>

#include "package/archive_input.h"
#include "package/decompressor_memory.h"
#include "package/entry_header.h"
#include "package/entry_inflater.h"
#include "platform/win_types.h"

namespace qk_zp {

class EntryReader {
 public:
  static constexpr DWORD kInputBufferSize = 16384;

  // Reads through `input`, which outlives the reader.
  explicit EntryReader(ArchiveInput& input) : m_input(input) {}
  ~EntryReader() { Drop(); }
  EntryReader(const EntryReader&) = delete;
  EntryReader& operator=(const EntryReader&) = delete;

  // Prepares the data of `entry`, which begins at `dataStart` in the archive
  // file, for reading; inflate is started for a deflated entry. Raises
  // kCodeDamaged for a method that is neither stored nor deflated and the
  // translated zlib result when inflate cannot start; nothing is started
  // then. Raises std::bad_alloc.
  void Start(const EntryFields& entry, std::uint64_t dataStart);

  // Up to size bytes of the data, never more than the stated uncompressed
  // size; fewer when the data ends. Raises kCodeDamaged when the data is cut
  // short and the translated zlib result of damaged deflate data.
  // Precondition: started.
  DWORD Read(BYTE* out, DWORD size);

  // The end of the data: ends inflate and returns 1 when the data was read
  // to its end and its CRC-32 is the stated one (kCodeBadCrc when it is
  // not), -1 when it was not read to its end (the CRC-32 says nothing then).
  int End();

  // For an entry with flag bit 3: checks the data descriptor where the data
  // reading stopped (its signature optional), kCodeDamaged when it disagrees
  // with the entry or is cut short.
  void CheckDataDescriptor();

  // Forgets the entry: inflate's state and memory are let go unchecked.
  void Drop();

 private:
  DWORD ReadStored(BYTE* out, DWORD space, bool force);
  DWORD ReadDeflated(BYTE* out, DWORD space, bool force);
  void FillInput();

  ArchiveInput& m_input;
  EntryFields m_entry;
  std::uint64_t m_uFilePosition = 0;  // where the next read of the entry's data starts
  DWORD m_uComprLeft = 0;
  DWORD m_uUncomprLeft = 0;
  DWORD m_uCrc32 = 0;
  std::unique_ptr<BYTE[]> m_pInputBuffer;
  DWORD m_uInputPending = 0;   // bytes read from the archive and not yet consumed
  DWORD m_uInputPosition = 0;  // where they start in the input buffer
  DecompressorMemory m_memory;
  std::unique_ptr<EntryInflater> m_pInflater;
};

}  // namespace qk_zp
