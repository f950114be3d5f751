#pragma once
// The Win32 backend: the window core's windows followed by the system's
// own, the system's message queue as the wait for input and for file work,
// MessageBoxW and the system's task dialog as the boxes. The program's
// Windows entry installs it:
//
//   int main() {
//     platform::InstallBackend(win32_backend::Backend());
//     return app::CorvaneMain(win32_backend::WholeCommandLine());
//   }

#include <string>

#include "platform/backend.h"

namespace win32_backend {

platform::Backend& Backend();

// The process's whole command line, as GetCommandLineW gives it.
std::wstring WholeCommandLine();

}  // namespace win32_backend
