// The inflater choice of a build without ISA-L: zlib alone.

#include "package/entry_inflater.h"

namespace qk_zp {

bool IsInflaterAvailable(InflaterKind kind) { return kind == InflaterKind::kZlib; }

void SetEntryInflaterKind(InflaterKind) {}

InflaterKind GetEntryInflaterKind() { return InflaterKind::kZlib; }

std::unique_ptr<EntryInflater> MakeEntryInflater(DecompressorMemory& memory) { return MakeZlibEntryInflater(memory); }

}  // namespace qk_zp
