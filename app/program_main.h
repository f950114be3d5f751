#pragma once
// The start of the program for a process on this platform: the package path
// from the argument vector (command_line.h), the program's module, and the
// entry function. `corvane` and `corvane-headless` both start here; the
// backend that their main installs first (platform/backend.h) decides where
// the windows appear.

#include <string>
#include <string_view>

namespace app {

// argv[0] is the program's name; the arguments are the file system's bytes,
// UTF-8 or not, and reach the file system unchanged (os::FromNativeName).
// Returns the exit code; 0 also when memory runs out before the program
// could start. A command line of exactly "--help" or "--version", when no
// file of that name is there, prints the usage in the user's language or
// the version to standard output instead, and gives 0 (1 when it cannot be
// written). Precondition: a backend is installed.
int CorvaneMain(int argc, char** argv);

// The same for a Windows process, from its whole command line as
// GetCommandLineW gives it: the package path is its tail, unchanged.
int CorvaneMain(std::wstring_view wholeCommandLine);

}  // namespace app
