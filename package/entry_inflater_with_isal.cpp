// The inflater choice of a build with ISA-L: ISA-L unless told otherwise.

#include "package/entry_inflater.h"
#include "package/isal_entry_inflater.h"

namespace qk_zp {
namespace {

InflaterKind g_kind = InflaterKind::kIsal;

}  // namespace

bool IsInflaterAvailable(InflaterKind) { return true; }

void SetEntryInflaterKind(InflaterKind kind) { g_kind = kind; }

InflaterKind GetEntryInflaterKind() { return g_kind; }

std::unique_ptr<EntryInflater> MakeEntryInflater(DecompressorMemory& memory) {
  return g_kind == InflaterKind::kIsal ? MakeIsalEntryInflater(memory) : MakeZlibEntryInflater(memory);
}

}  // namespace qk_zp
