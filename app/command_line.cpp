/*
 * Joins first and trims afterwards, so blanks left by empty leading arguments go too.
 */
#include "app/command_line.h"

namespace app {

std::wstring CommandLineTail(const std::vector<std::wstring>& arguments) {
  std::wstring line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) line += L' ';
    line += arguments[i];
  }
  std::size_t start = 0;
  while (start < line.size() && line[start] >= L'\x01' && line[start] <= L' ') ++start;
  // With nothing but blanks, start equals the size and substr gives an empty string.
  return line.substr(start);
}

}  // namespace app
