// The main of the reader's test programs, with the reader's choices
// (tests/package/reader_choice.h).

#include <gtest/gtest.h>

#include "tests/package/reader_choice.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  corvane_test::ApplyReaderChoices(argc, argv);
  return RUN_ALL_TESTS();
}
