// corvane.exe: the program on Windows, with the system's windows, its
// browser control and its Flash control.

#include "app/program_main.h"
#include "platform/backend.h"
#include "platform/win32/win32_backend.h"

int main() {
  platform::InstallBackend(win32_backend::Backend());
  return app::CorvaneMain(win32_backend::WholeCommandLine());
}
