#pragma once
// The memory the decompressor holds, allocated through the reader so that
// none of it is lost when an exception cuts an extraction short: every block
// is on a list until it is released, and FreeAll reclaims whatever is left.

#include <cstddef>
#include <cstdint>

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
  // Each block starts with its list links; the caller's part follows them
  // kHeaderSize bytes into the block, so that it is aligned as the heap
  // aligns the block, whatever that is.
  //
  // The layout is of plain pointers, never of std::max_align_t: that type's
  // alignment is 8 or 16 on 32-bit mingw depending on which of the
  // library's headers defines it first, and a class that takes its layout
  // from it has one size in one source file and another in the next.
  struct Link {
    Link* pPrev;
    Link* pNext;
  };
  // Sixteen bytes: a multiple of every alignment a heap gives on the
  // platforms the program runs on, and room for the two links.
  static constexpr std::size_t kHeaderSize = 16;
  static_assert(sizeof(Link) <= kHeaderSize && kHeaderSize % alignof(Link) == 0);
  static_assert(kHeaderSize % __STDCPP_DEFAULT_NEW_ALIGNMENT__ == 0,
                "the caller's part must keep the alignment of what operator new returns");

  static Link* LinkOf(void* block) { return reinterpret_cast<Link*>(static_cast<unsigned char*>(block) - kHeaderSize); }
  static void* BlockOf(Link* link) { return reinterpret_cast<unsigned char*>(link) + kHeaderSize; }

  Link m_head;  // sentinel of a circular list
  std::size_t m_nBlocks = 0;
};

// The reader holds one of these: its layout is the same in every source
// file that includes this header, and a change that made it depend on
// which headers came first would fail here.
static_assert(sizeof(DecompressorMemory) == 3 * sizeof(void*) && alignof(DecompressorMemory) == alignof(void*));

}  // namespace qk_zp
