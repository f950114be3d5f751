/*
 * Both overloads end in the same blank-skipping step, so a whole command line and a rebuilt one
 * give tails of the same form.
 */
#include "app/command_line.h"

namespace app {
namespace {

// U+0000 is no blank: skipping stops there.
bool IsBlank(wchar_t c) { return c >= L'\x01' && c <= L' '; }

// The line from `start` on, without the blanks there.
std::wstring WithoutLeadingBlanks(std::wstring_view line, std::size_t start) {
  while (start < line.size() && IsBlank(line[start])) ++start;
  return std::wstring(line.substr(start));
}

}  // namespace

std::wstring CommandLineTail(std::wstring_view commandLine) {
  std::size_t end = 0;
  if (!commandLine.empty() && commandLine[0] == L'"') {
    const std::size_t closing = commandLine.find(L'"', 1);
    // For `"a b" c` the second mark is at 4, so end is 5 and the tail is `c`.
    end = closing == std::wstring_view::npos ? commandLine.size() : closing + 1;
  } else {
    while (end < commandLine.size() && commandLine[end] > L' ') ++end;
  }
  return WithoutLeadingBlanks(commandLine, end);
}

std::wstring CommandLineTail(const std::vector<std::wstring>& arguments) {
  std::wstring line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) line += L' ';
    line += arguments[i];
  }
  return WithoutLeadingBlanks(line, 0);
}

}  // namespace app
