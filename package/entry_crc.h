#pragma once
// The CRC-32 that the ZIP format keeps for every entry, over the entry's
// data as it is extracted. The build picks the implementation: ISA-L's
// (several times faster on the stored and inflated bytes of a large
// package) where the reader inflates with ISA-L, zlib's otherwise. Both
// give zlib's crc32 values.

#include <cstddef>
#include <cstdint>

namespace qk_zp {

// The CRC-32 of `size` bytes at `data`, continued from `crc`, the value
// of the bytes before them (0 before the first).
std::uint32_t UpdateEntryCrc32(std::uint32_t crc, const unsigned char* data, std::size_t size);

}  // namespace qk_zp
