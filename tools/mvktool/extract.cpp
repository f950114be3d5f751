#include <cstdio>

#include "tools/mvktool/commands.h"

namespace mvktool {

// Placeholder until the command is written.
int RunExtract(const std::vector<std::string>&) {
  std::fputs("mvktool: extract is not available yet\n", stderr);
  return kExitUsage;
}

}  // namespace mvktool
