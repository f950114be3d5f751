// The main of a test binary that runs on the Windows backend: as
// corvane.exe's entry does, it installs the backend before anything runs on
// it.

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/win32/win32_backend.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  platform::InstallBackend(win32_backend::Backend());
  return RUN_ALL_TESTS();
}
