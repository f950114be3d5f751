// The main of the scenario tests: the headless backend installed, as the
// program's entry does, and the reader's choices
// (tests/package/reader_choice.h).

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "tests/package/reader_choice.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  corvane_test::ApplyReaderChoices(argc, argv);
  platform::InstallBackend(headless::Backend());
  return RUN_ALL_TESTS();
}
