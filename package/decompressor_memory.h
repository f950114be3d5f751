#pragma once
// The memory the decompressor holds, allocated through the reader so that
// none of it is lost when an exception cuts an extraction short: every block
// is on a list until it is released, and FreeAll reclaims whatever is left.

#include <cstddef>

namespace qk_zp {

class DecompressorMemory {
 public:
  DecompressorMemory();
  ~DecompressorMemory();
  DecompressorMemory(const DecompressorMemory&) = delete;
  DecompressorMemory& operator=(const DecompressorMemory&) = delete;

  // items * size bytes from the heap, or null when that overflows or the
  // heap has no room.
  void* Allocate(std::size_t items, std::size_t size);
  // Takes the block off the list and frees it; null is ignored.
  void Release(void* block);
  // Frees every block still on the list.
  void FreeAll();
  std::size_t BlockCount() const { return m_nBlocks; }

  // The allocation functions in the form the decompressor calls them, with
  // the DecompressorMemory as the opaque argument.
  static void* AllocateFor(void* memory, unsigned items, unsigned size);
  static void ReleaseFor(void* memory, void* block);

 private:
  // Each block starts with its list links; the caller's part follows,
  // aligned as the heap aligns.
  struct alignas(alignof(std::max_align_t)) Link {
    Link* pPrev;
    Link* pNext;
  };
  Link m_head;  // sentinel of a circular list
  std::size_t m_nBlocks = 0;
};

}  // namespace qk_zp
