/*
 * Keeps every block on a circular doubly linked list whose links sit in a header before the
 * caller's part. Release can therefore unlink a block from its address alone, and FreeAll releases
 * from the front until only the sentinel is left.
 */
#include "package/decompressor_memory.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace qk_zp {

DecompressorMemory::DecompressorMemory() { m_head.pPrev = m_head.pNext = &m_head; }

DecompressorMemory::~DecompressorMemory() { FreeAll(); }

void* DecompressorMemory::Allocate(std::size_t items, std::size_t size) {
  // Dividing first keeps both the product and the added header from wrapping. A size of zero skips
  // the division and yields a block with no caller's part.
  if (size != 0 && items > (std::numeric_limits<std::size_t>::max() - kHeaderSize) / size) return nullptr;
  // operator new rather than malloc, so that tests can make it fail.
  void* memory = ::operator new(kHeaderSize + items * size, std::nothrow);
  if (!memory) return nullptr;
  auto* link = static_cast<Link*>(memory);
  link->pPrev = &m_head;
  link->pNext = m_head.pNext;
  m_head.pNext->pPrev = link;
  m_head.pNext = link;
  ++m_nBlocks;
  return BlockOf(link);
}

void DecompressorMemory::Release(void* block) {
  if (!block) return;
  Link* link = LinkOf(block);
  link->pPrev->pNext = link->pNext;
  link->pNext->pPrev = link->pPrev;
  --m_nBlocks;
  ::operator delete(link);
}

void DecompressorMemory::FreeAll() {
  while (m_head.pNext != &m_head) Release(BlockOf(m_head.pNext));
}

void* DecompressorMemory::AllocateFor(void* memory, unsigned items, unsigned size) {
  return static_cast<DecompressorMemory*>(memory)->Allocate(items, size);
}

void DecompressorMemory::ReleaseFor(void* memory, void* block) {
  static_cast<DecompressorMemory*>(memory)->Release(block);
}

}  // namespace qk_zp
