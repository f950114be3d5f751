#pragma once
// The values of the ZIP format that the reader and its users act on: the
// compression methods an entry may have, the versions our writers record,
// the general purpose flags, and the MS-DOS attribute bits of an entry's
// external attributes. The records' layout is in zip_records.h.

#include "platform/win_types.h"

namespace qk_zp {

// Entries are stored (0) or deflated (8); the reader extracts nothing else.
inline constexpr WORD kMethodStored = 0;
inline constexpr WORD kMethodDeflated = 8;

// Versions of the format, as "version made by" and "version needed to
// extract" give them: 1.0 for a stored entry, 2.0 for a deflated one. The
// high byte of "made by" is the system whose attributes the entry carries,
// 0 for MS-DOS.
inline constexpr WORD kVersionNeededStored = 10;
inline constexpr WORD kVersionNeededDeflated = 20;
inline constexpr WORD kVersionMadeByDos = 20;

// General purpose flags. Bit 0: the entry is encrypted (there is never a
// password). Bit 3: sizes and CRC-32 follow the data in a descriptor. Bit
// 11: the name is UTF-8, which the reader does not consult: the comment's
// Encoding key alone decides.
inline constexpr WORD kFlagEncrypted = 0x0001;
inline constexpr WORD kFlagDataDescriptor = 0x0008;
inline constexpr WORD kFlagUtf8Name = 0x0800;

// External attribute bits (MS-DOS) that the reader acts on.
inline constexpr DWORD kAttributeReadOnly = 0x01;
inline constexpr DWORD kAttributeDirectory = 0x10;
inline constexpr DWORD kAttributeArchive = 0x20;

}  // namespace qk_zp
