// Fuzzing the package reader: arbitrary bytes are opened and extracted the
// way the viewer does it, into a directory that belongs to this process.
// Beyond the sanitizers' findings, the run aborts when anything appears
// outside the extraction directory, when a symbolic link is created, or when
// the package file itself changes.

#include <cstddef>
#include <cstdint>

#include "fuzz/scratch_area.h"
#include "fuzz/viewer_extraction.h"
#include "platform/os/text.h"

namespace {

ScratchArea* g_pArea = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_pArea = new ScratchArea();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  g_pArea->WritePackage(data, size);
  const auto target = g_pArea->MakeTarget("target");
  // Odd-sized inputs end an exception as the viewer does, the others close
  // the reader normally after it.
  ExtractAsTheViewerDoes(os::FromNativeName(g_pArea->Package().string()), os::FromNativeName(target.string() + "/"),
                         size % 2 == 0);
  g_pArea->CheckAndClear(data, size, {"target"});
  return 0;
}
