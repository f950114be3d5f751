#pragma once
// The entry records of an open archive, one per central directory file
// header, in the order the headers stand in the directory; an entry's index
// is its position here.
//
// The fixed fields of each record are kept in one list; the names, extra
// fields and comments of all records in one buffer, each record's three
// parts side by side as they stand in the archive. A record costs its
// fixed fields, where its parts lie, and the bytes of the parts: no
// allocation of its own.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "package/entry_header.h"
#include "platform/win_types.h"

namespace qk_zp {

class EntryRecords {
 public:
  // Forgets every record and frees the memory they took. Never raises.
  void Clear() noexcept;

  // Room for count records whose parts take partBytes together, so that
  // adding them allocates nothing more. Raises std::bad_alloc.
  void Reserve(std::size_t count, std::uint64_t partBytes);

  // Appends a record with zero-filled parts of the given lengths and
  // returns where they lie (name, extra field, comment, one after the
  // other), to be filled before the next call. Raises std::bad_alloc,
  // leaving the records as they were.
  char* Add(const EntryFields& fields, WORD nameLength, WORD extraLength, WORD commentLength);

  std::size_t size() const { return m_records.size(); }
  bool empty() const { return m_records.empty(); }

  // Precondition for these: index < size().
  const EntryFields& operator[](std::size_t index) const { return m_records[index].fields; }
  std::string_view Name(std::size_t index) const;
  std::string_view ExtraField(std::size_t index) const;
  std::string_view Comment(std::size_t index) const;

  // The record as an EntryHeader, its name as stored. Raises
  // std::bad_alloc.
  void CopyTo(std::size_t index, EntryHeader& header) const;

 private:
  struct Record {
    EntryFields fields;
    WORD uNameLength;
    WORD uExtraLength;
    WORD uCommentLength;
    // 64-bit: the parts of 65535 records can reach past 4 GiB.
    std::uint64_t uPartsAt;
  };

  std::vector<Record> m_records;
  std::vector<char> m_parts;
};

}  // namespace qk_zp
