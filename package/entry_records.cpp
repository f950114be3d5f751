/*
 * Add appends fixed fields to one vector and part bytes to another; the readers slice the bytes by
 * offset and lengths. An Add beyond the reserved room moves the buffer and ends earlier pointers
 * and views.
 */
#include "package/entry_records.h"

#include <new>

namespace qk_zp {

void EntryRecords::Clear() noexcept {
  // Swapping with an empty vector releases the capacity, which clear() would keep.
  std::vector<Record>().swap(m_records);
  std::vector<char>().swap(m_parts);
}

void EntryRecords::Reserve(std::size_t count, std::uint64_t partBytes) {
  // Tested before the cast below, which could truncate a 64-bit size where size_t is narrower.
  if (partBytes > m_parts.max_size()) throw std::bad_alloc();
  m_records.reserve(count);
  m_parts.reserve(static_cast<std::size_t>(partBytes));
}

char* EntryRecords::Add(const EntryFields& fields, WORD nameLength, WORD extraLength, WORD commentLength) {
  const std::size_t at = m_parts.size();
  m_parts.resize(at + nameLength + extraLength + commentLength);
  try {
    m_records.push_back({fields, nameLength, extraLength, commentLength, at});
  } catch (...) {
    // Shrinking allocates nothing, so this cannot throw.
    m_parts.resize(at);
    throw;
  }
  return m_parts.data() + at;
}

std::string_view EntryRecords::Name(std::size_t index) const {
  const Record& r = m_records[index];
  return {m_parts.data() + r.uPartsAt, r.uNameLength};
}

std::string_view EntryRecords::ExtraField(std::size_t index) const {
  const Record& r = m_records[index];
  return {m_parts.data() + r.uPartsAt + r.uNameLength, r.uExtraLength};
}

std::string_view EntryRecords::Comment(std::size_t index) const {
  const Record& r = m_records[index];
  // With uPartsAt 100 and lengths 5 and 4, the comment starts at 109.
  return {m_parts.data() + r.uPartsAt + r.uNameLength + r.uExtraLength, r.uCommentLength};
}

void EntryRecords::CopyTo(std::size_t index, EntryHeader& header) const {
  static_cast<EntryFields&>(header) = m_records[index].fields;
  header.m_bufName.assign(Name(index));
  header.m_bufExtraField.assign(ExtraField(index));
  header.m_bufComment.assign(Comment(index));
}

}  // namespace qk_zp
