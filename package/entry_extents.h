#pragma once
// Where the entries of an archive lie, to refuse an entry whose bytes are
// shared with another entry or with the central directory. Such archives
// ("overlapping" zip bombs) let a small file stand for an unbounded amount
// of output; no archiver writes them.
//
// An entry's extent is its local header, name, local extra field and
// compressed data: from its local header offset to that offset plus 30 plus
// the name and extra lengths of its local header plus its compressed size.
// Directory entries are never read and take no part. Offsets here count
// from the archive's start, as the archive stores them.

#include <cstdint>
#include <functional>
#include <vector>

#include "package/entry_header.h"
#include "package/entry_records.h"

namespace qk_zp {

class EntryExtents {
 public:
  // The extent an entry's local header claims, for an entry not yet opened.
  using ExtentEnd = std::function<std::uint64_t(const EntryFields& entry)>;

  // Forgets everything; Check builds the index at its first call.
  void Reset() {
    m_order.clear();
    m_ends.clear();
    m_prefixEnd.clear();
    m_nPrefix = 0;
    m_bBuilt = false;
  }

  // True when the extent [start, end) of entry index stays before
  // centralStart and shares no byte with the extent of any other file
  // entry. extentEnd is asked for the extents of entries that lie before
  // this one and have not been checked yet.
  bool Check(const EntryRecords& entries, std::size_t index, std::uint64_t end, std::uint64_t centralStart,
             const ExtentEnd& extentEnd);

 private:
  struct Start {
    DWORD uOffset;
    DWORD uIndex;
    bool operator<(const Start& other) const {
      return uOffset != other.uOffset ? uOffset < other.uOffset : uIndex < other.uIndex;
    }
  };

  void Build(const EntryRecords& entries);

  std::vector<Start> m_order;              // file entries by local header offset
  std::vector<std::uint64_t> m_ends;       // known extent end per position in m_order, 0 while unknown
  std::vector<std::uint64_t> m_prefixEnd;  // greatest extent end of positions 0..i, for i < m_nPrefix
  std::size_t m_nPrefix = 0;
  bool m_bBuilt = false;
};

}  // namespace qk_zp
