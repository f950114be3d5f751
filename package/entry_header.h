#pragma once
// One entry of an archive as its central directory file header describes
// it: the fixed fields, then the name, extra field and comment. Every value
// comes from the archive file and is untrusted: sizes, offsets, attributes
// and names are checked where they are used.

#include <string>

#include "package/zip_format.h"
#include "platform/win_types.h"

namespace qk_zp {

// The fixed fields of the header.
struct EntryFields {
  WORD m_uVersionMadeBy = 0;
  WORD m_uVersionNeeded = 0;
  WORD m_uFlag = 0;  // general purpose bit flags
  WORD m_uMethod = kMethodDeflated;
  WORD m_uModTime = 0;  // MS-DOS time
  WORD m_uModDate = 0;  // MS-DOS date
  DWORD m_uCrc32 = 0;
  DWORD m_uComprSize = 0;
  DWORD m_uUncomprSize = 0;
  WORD m_uDiskStart = 0;
  WORD m_uInternalAttr = 0;
  DWORD m_uExternalAttr = kAttributeArchive;  // Windows file attributes
  DWORD m_uOffset = 0;                        // of the local header, from the archive's start

  bool IsDirectory() const { return (m_uExternalAttr & kAttributeDirectory) != 0; }
  bool IsEncrypted() const { return (m_uFlag & kFlagEncrypted) != 0; }
  bool HasDataDescriptor() const { return (m_uFlag & kFlagDataDescriptor) != 0; }
};

struct EntryHeader : EntryFields {
  std::string m_bufName;        // name bytes; in a copy from GetEntryHeader, converted
  std::string m_bufExtraField;  // held, never interpreted
  std::string m_bufComment;     // held, never interpreted
};

}  // namespace qk_zp
