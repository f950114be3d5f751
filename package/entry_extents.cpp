#include "package/entry_extents.h"

#include <algorithm>

namespace qk_zp {

void EntryExtents::Build(const EntryRecords& entries) {
  m_order.clear();
  std::size_t files = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) files += entries[i].IsDirectory() ? 0 : 1;
  m_order.reserve(files);  // at its size: grown as it filled, it took up to twice that
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].IsDirectory()) m_order.push_back({entries[i].m_uOffset, static_cast<DWORD>(i)});
  }
  std::sort(m_order.begin(), m_order.end());
  m_ends.assign(m_order.size(), 0);
  m_prefixEnd.assign(m_order.size(), 0);
  m_nPrefix = 0;
  m_bBuilt = true;
}

bool EntryExtents::Check(const EntryRecords& entries, std::size_t index, std::uint64_t end, std::uint64_t centralStart,
                         const ExtentEnd& extentEnd) {
  if (end > centralStart) return false;
  if (!m_bBuilt) Build(entries);
  const Start self{entries[index].m_uOffset, static_cast<DWORD>(index)};
  const auto found = std::lower_bound(m_order.begin(), m_order.end(), self);
  if (found == m_order.end() || found->uIndex != self.uIndex) return true;  // a directory entry: never read
  const std::size_t pos = static_cast<std::size_t>(found - m_order.begin());
  m_ends[pos] = end;

  // The next entry must start at or after this one's end, and no entry may
  // share this one's start.
  if (pos + 1 < m_order.size() && m_order[pos + 1].uOffset < end) return false;
  if (pos == 0) return true;
  if (m_order[pos - 1].uOffset == self.uOffset) return false;

  // Every entry before this one must end at or before its start. Extraction
  // in archive order has checked them all already, so this costs nothing
  // then; otherwise the missing extents are read once.
  while (m_nPrefix < pos) {
    std::uint64_t prevEnd = m_ends[m_nPrefix];
    if (prevEnd == 0) prevEnd = m_ends[m_nPrefix] = extentEnd(entries[m_order[m_nPrefix].uIndex]);
    m_prefixEnd[m_nPrefix] = m_nPrefix == 0 ? prevEnd : std::max(m_prefixEnd[m_nPrefix - 1], prevEnd);
    ++m_nPrefix;
  }
  return m_prefixEnd[pos - 1] <= self.uOffset;
}

}  // namespace qk_zp
