#pragma once
// The fixed parts of the ZIP records the reader reads, and little-endian
// access to their fields. Offsets are from the start of each record.

#include <cstddef>
#include <cstdint>

#include "platform/win_types.h"

namespace qk_zp::records {

// End of central directory record: 22 bytes, then the archive comment.
inline constexpr DWORD kEndSignature = 0x06054b50;
inline constexpr std::size_t kEndSize = 22;
inline constexpr std::size_t kEndThisDisk = 4;
inline constexpr std::size_t kEndCentralDisk = 6;
inline constexpr std::size_t kEndEntriesOnDisk = 8;
inline constexpr std::size_t kEndEntriesTotal = 10;
inline constexpr std::size_t kEndCentralSize = 12;
inline constexpr std::size_t kEndCentralOffset = 16;
inline constexpr std::size_t kEndCommentLength = 20;
// The end record is searched in the last 22 + 65535 bytes (the longest
// comment), in blocks of 32768 bytes that overlap by 3.
inline constexpr std::size_t kEndSearchLength = kEndSize + 65535;
inline constexpr std::size_t kEndSearchBlock = 32768;

// Central directory file header: 46 bytes, then name, extra field, comment.
inline constexpr DWORD kCentralSignature = 0x02014b50;
inline constexpr std::size_t kCentralSize = 46;
inline constexpr std::size_t kCentralVersionMadeBy = 4;
inline constexpr std::size_t kCentralVersionNeeded = 6;
inline constexpr std::size_t kCentralFlags = 8;
inline constexpr std::size_t kCentralMethod = 10;
inline constexpr std::size_t kCentralTime = 12;
inline constexpr std::size_t kCentralDate = 14;
inline constexpr std::size_t kCentralCrc = 16;
inline constexpr std::size_t kCentralComprSize = 20;
inline constexpr std::size_t kCentralUncomprSize = 24;
inline constexpr std::size_t kCentralNameLength = 28;
inline constexpr std::size_t kCentralExtraLength = 30;
inline constexpr std::size_t kCentralCommentLength = 32;
inline constexpr std::size_t kCentralDiskStart = 34;
inline constexpr std::size_t kCentralInternalAttr = 36;
inline constexpr std::size_t kCentralExternalAttr = 38;
inline constexpr std::size_t kCentralLocalOffset = 42;

// Local file header: 30 bytes, then name and extra field, then the data.
inline constexpr DWORD kLocalSignature = 0x04034b50;
inline constexpr std::size_t kLocalSize = 30;
inline constexpr std::size_t kLocalFlags = 6;
inline constexpr std::size_t kLocalMethod = 8;
inline constexpr std::size_t kLocalCrc = 14;
inline constexpr std::size_t kLocalComprSize = 18;
inline constexpr std::size_t kLocalUncomprSize = 22;
inline constexpr std::size_t kLocalNameLength = 26;
inline constexpr std::size_t kLocalExtraLength = 28;

// Data descriptor: an optional signature, then CRC-32, compressed and
// uncompressed size.
inline constexpr DWORD kDescriptorSignature = 0x08074b50;
inline constexpr std::size_t kDescriptorSize = 12;

inline WORD Get16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
inline DWORD Get32(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
         (static_cast<DWORD>(p[3]) << 24);
}

}  // namespace qk_zp::records
