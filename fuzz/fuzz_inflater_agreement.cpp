// zlib and ISA-L against each other on arbitrary packages: each input is
// extracted as the viewer does it once with each decompressor, and the run
// aborts when the two differ in any step's outcome or in any byte left in
// the extraction directory. Run over a corpus (fuzz_extract's, for one) it
// checks that corpus; fuzzing it looks for differences.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/scratch_area.h"
#include "fuzz/viewer_extraction.h"
#include "package/entry_inflater.h"
#include "platform/os/text.h"

namespace {

ScratchArea* g_pArea = nullptr;

std::string Run(qk_zp::InflaterKind kind, const std::string& target) {
  qk_zp::SetEntryInflaterKind(kind);
  const auto dir = g_pArea->MakeTarget(target);
  std::string outcome = ExtractAsTheViewerDoes(os::FromNativeName(g_pArea->Package().string()),
                                               os::FromNativeName(dir.string() + "/"), true);
  return outcome + g_pArea->Describe(target);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!qk_zp::IsInflaterAvailable(qk_zp::InflaterKind::kIsal)) {
    std::fputs("fuzz_inflater_agreement: this build has zlib only, nothing to compare\n", stderr);
    std::exit(0);
  }
  g_pArea = new ScratchArea();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  g_pArea->WritePackage(data, size);
  const std::string zlib = Run(qk_zp::InflaterKind::kZlib, "zlib");
  const std::string isal = Run(qk_zp::InflaterKind::kIsal, "isal");
  g_pArea->CheckAndClear(data, size, {"zlib", "isal"});
  if (zlib != isal) {
    std::fprintf(stderr, "fuzz_inflater_agreement: outcomes differ\n--- zlib\n%s--- ISA-L\n%s", zlib.c_str(),
                 isal.c_str());
    std::abort();
  }
  return 0;
}
