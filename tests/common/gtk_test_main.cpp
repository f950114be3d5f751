// The main of a test binary that runs on the desktop backend: as corvane's
// entry does, it installs the backend before anything runs on it.

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/gtk/gtk_backend.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  platform::InstallBackend(gtk_backend::Backend());
  return RUN_ALL_TESTS();
}
