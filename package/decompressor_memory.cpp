/*
 * Hands out heap blocks with a hidden list link in front of each, so that a block can be unlinked
 * from its address alone and the leftovers can be found.
 */
#include "package/decompressor_memory.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace qk_zp {

// The empty list is the sentinel pointing at itself, which spares linking and unlinking any null
// cases.
DecompressorMemory::DecompressorMemory() { m_head.pPrev = m_head.pNext = &m_head; }

DecompressorMemory::~DecompressorMemory() { FreeAll(); }

void* DecompressorMemory::Allocate(std::size_t items, std::size_t size) {
  // The room for the link is taken off the limit, so neither the product nor the sum below can
  // wrap. A size of 0 skips the division.
  if (size != 0 && items > (std::numeric_limits<std::size_t>::max() - sizeof(Link)) / size) return nullptr;
  // operator new rather than malloc, so that tests can make it fail.
  auto* link = static_cast<Link*>(::operator new(sizeof(Link) + items * size, std::nothrow));
  if (!link) return nullptr;
  link->pPrev = &m_head;
  link->pNext = m_head.pNext;
  m_head.pNext->pPrev = link;
  m_head.pNext = link;
  ++m_nBlocks;
  return link + 1;
}

void DecompressorMemory::Release(void* block) {
  if (!block) return;
  // Undoes the link + 1 of Allocate, so the block must come from there and not have been released
  // yet.
  Link* link = static_cast<Link*>(block) - 1;
  link->pPrev->pNext = link->pNext;
  link->pNext->pPrev = link->pPrev;
  --m_nBlocks;
  ::operator delete(link);
}

void DecompressorMemory::FreeAll() {
  while (m_head.pNext != &m_head) Release(m_head.pNext + 1);
}

void* DecompressorMemory::AllocateFor(void* memory, unsigned items, unsigned size) {
  return static_cast<DecompressorMemory*>(memory)->Allocate(items, size);
}

void DecompressorMemory::ReleaseFor(void* memory, void* block) {
  static_cast<DecompressorMemory*>(memory)->Release(block);
}

}  // namespace qk_zp
