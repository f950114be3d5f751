#pragma once
// The package path from the process's arguments.
//
// A Windows program gets its command-line tail: the command line without
// the program's name and the blanks after it (every character from U+0001
// to U+0020), and nothing else changed, so quotation marks, blanks inside
// and after the path, and further arguments all stay. Here the process gets
// an argument vector instead; the tail is rebuilt from it as the arguments
// after the program's name joined by single blanks, and the same blanks are
// skipped at its start.

#include <string>
#include <vector>

namespace app {

std::wstring CommandLineTail(const std::vector<std::wstring>& arguments);

}  // namespace app
