#include <cstdio>

#include "tools/mvktool/commands.h"

namespace mvktool {

// Placeholder until the command is written.
int RunList(const std::vector<std::string>&) {
  std::fputs("mvktool: list is not available yet\n", stderr);
  return kExitUsage;
}

}  // namespace mvktool
