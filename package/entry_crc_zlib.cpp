// The entry CRC of a build without ISA-L: zlib's.

#include "package/entry_crc.h"

#include <zlib.h>

namespace qk_zp {

std::uint32_t UpdateEntryCrc32(std::uint32_t crc, const unsigned char* data, std::size_t size) {
  return static_cast<std::uint32_t>(crc32_z(crc, data, size));
}

}  // namespace qk_zp
