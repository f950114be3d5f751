#pragma once
// Raw deflate with ISA-L's streaming inflate, behind the zlib contract of
// EntryInflater. Present only in builds that found libisal.

#include <memory>

#include "package/entry_inflater.h"

namespace qk_zp {

std::unique_ptr<EntryInflater> MakeIsalEntryInflater(DecompressorMemory& memory);

}  // namespace qk_zp
