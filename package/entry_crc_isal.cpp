// The entry CRC of a build with ISA-L.

#include "package/entry_crc.h"

#include <isa-l/crc.h>

namespace qk_zp {

std::uint32_t UpdateEntryCrc32(std::uint32_t crc, const unsigned char* data, std::size_t size) {
  return size == 0 ? crc : crc32_gzip_refl(crc, data, size);
}

}  // namespace qk_zp
