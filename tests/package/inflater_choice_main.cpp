// The main of the reader's test programs. With --inflater=zlib every test
// inflates with zlib where the build would use ISA-L, so that ctest runs the
// reader's whole suite once with each decompressor.

#include <gtest/gtest.h>

#include <string_view>

#include "package/entry_inflater.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--inflater=zlib") qk_zp::SetEntryInflaterKind(qk_zp::InflaterKind::kZlib);
  }
  return RUN_ALL_TESTS();
}
