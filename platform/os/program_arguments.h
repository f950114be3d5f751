#pragma once
// The arguments a program was started with, as byte strings in the form of
// names (text.h: FromNativeName gives each back as wide text). On Linux
// they are argv itself. On Windows argv is in the ANSI code page, which
// loses every character it lacks: there they are taken from the wide
// command line instead, split as CommandLineToArgvW splits it.

#include <string>
#include <vector>

namespace os {

// argv[1] and on.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace os
