#pragma once
// The package path from the process's arguments.
//
// A Windows program gets its command-line tail: the command line without
// the program's name and the blanks after it (every character from U+0001
// to U+0020), and nothing else changed, so quotation marks, blanks inside
// and after the path, and further arguments all stay. A process on Linux
// gets an argument vector instead; the tail is rebuilt from it as the
// arguments after the program's name joined by single blanks, and the same
// blanks are skipped at its start.

#include <string>
#include <string_view>
#include <vector>

namespace app {

// The tail of a whole command line, as GetCommandLineW gives it: the
// program's name ends after the second quotation mark when the line begins
// with one (at the end of the line when there is no second one), otherwise
// before the first character of U+0020 or lower.
std::wstring CommandLineTail(std::wstring_view commandLine);

// The tail rebuilt from the arguments after the program's name.
std::wstring CommandLineTail(const std::vector<std::wstring>& arguments);

}  // namespace app
