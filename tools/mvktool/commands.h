#pragma once
// The commands of mvktool. Each takes the arguments after its own name and
// returns the process exit status; usage errors return kExitUsage.

#include <string>
#include <vector>

namespace mvktool {

inline constexpr int kExitUsage = 64;

int RunList(const std::vector<std::string>& args);
int RunExtract(const std::vector<std::string>& args);
int RunCheck(const std::vector<std::string>& args);
int RunPack(const std::vector<std::string>& args);

}  // namespace mvktool
