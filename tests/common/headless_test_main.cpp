// The main of every test binary that runs on the headless backend: as the
// program's entry does, it installs the backend before anything runs on it.

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/headless/headless_backend.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  platform::InstallBackend(headless::Backend());
  return RUN_ALL_TESTS();
}
