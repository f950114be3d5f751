/*
 * Returns the program's arguments without its name, preferring the wide command line, which keeps
 * characters the ANSI code page lacks.
 */
#include "platform/os/program_arguments.h"

#include "platform/os/text.h"
#include "platform/os/windows/windows_api.h"
// After <windows.h>, which it builds on.
#include <shellapi.h>

namespace os {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  // The array and its strings are one block, freed once after copying.
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!wide) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return arguments;
  }
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(ToNativeName(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

}  // namespace os
