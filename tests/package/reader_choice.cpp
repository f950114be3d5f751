#include "tests/package/reader_choice.h"

#include <string_view>

#include "package/entry_inflater.h"
#include "package/parallel_extraction.h"

namespace corvane_test {
namespace {

// More workers than the two processors of a CI machine, so that entries
// finish out of order there too.
constexpr int kTestWorkers = 3;

}  // namespace

void ApplyReaderChoices(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (arg == "--inflater=zlib") qk_zp::SetEntryInflaterKind(qk_zp::InflaterKind::kZlib);
    if (arg == "--extraction=parallel") pkg::SetExtractionWorkers(kTestWorkers);
  }
}

}  // namespace corvane_test
