#include <algorithm>
#include <functional>
#include <vector>

#include "platform/os/name_lookup.h"

// The hashes of the names a FolderNames has given out, open addressing:
// the same on every system.

namespace os {

std::uint64_t FolderNames::KeyHash(const std::wstring& key) { return std::hash<std::wstring>{}(key) | 1; }

bool FolderNames::ContainsHash(std::uint64_t hash) const {
  if (m_hashes.empty()) return false;
  const std::size_t mask = m_hashes.size() - 1;
  for (std::size_t slot = static_cast<std::size_t>(hash) & mask;; slot = (slot + 1) & mask) {
    if (m_hashes[slot] == hash) return true;
    if (m_hashes[slot] == 0) return false;
  }
}

bool FolderNames::InsertHash(std::uint64_t hash) {
  if ((m_uHashCount + 1) * 4 > m_hashes.size() * 3) {  // at most three quarters full
    std::vector<std::uint64_t> old(std::max<std::size_t>(64, m_hashes.size() * 2), 0);
    old.swap(m_hashes);
    m_uHashCount = 0;
    for (std::uint64_t kept : old) {
      if (kept != 0) InsertHash(kept);
    }
  }
  const std::size_t mask = m_hashes.size() - 1;
  for (std::size_t slot = static_cast<std::size_t>(hash) & mask;; slot = (slot + 1) & mask) {
    if (m_hashes[slot] == hash) return false;
    if (m_hashes[slot] == 0) {
      m_hashes[slot] = hash;
      ++m_uHashCount;
      return true;
    }
  }
}

}  // namespace os
