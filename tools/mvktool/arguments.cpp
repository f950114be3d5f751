#include "tools/mvktool/arguments.h"

#include <algorithm>
#include <cstdio>

#include "tools/mvktool/commands.h"

namespace mvktool {
namespace {

int WrongUsage(const CommandSpec& spec, const std::string& what) {
  std::fprintf(stderr, "mvktool %s: %s\n%s(mvktool %s --help says more)\n", spec.name, what.c_str(), spec.usage,
               spec.name);
  return kExitUsage;
}

}  // namespace

std::optional<int> ParseCommandLine(const std::vector<std::string>& args, const CommandSpec& spec,
                                    ParsedArguments& parsed) {
  parsed = ParsedArguments{};
  bool optionsEnded = false;
  bool help = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      parsed.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "-h" || arg == "--help") {
      help = true;
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const auto option = std::find_if(spec.options.begin(), spec.options.end(),
                                     [&](const OptionSpec& known) { return name == known.name; });
    if (option == spec.options.end()) return WrongUsage(spec, "unknown option " + name);
    if (!option->takesValue) {
      if (equals != std::string::npos) return WrongUsage(spec, name + " takes no value");
      parsed.flags.insert(name);
    } else if (equals != std::string::npos) {
      parsed.values[name] = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      parsed.values[name] = args[++i];
    } else {
      return WrongUsage(spec, name + " needs a value");
    }
  }
  if (help) {
    std::printf("%s\n%s", spec.usage, spec.help);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (parsed.operands.size() != spec.operands) {
    return WrongUsage(spec, parsed.operands.size() < spec.operands ? "too few arguments" : "too many arguments");
  }
  for (const std::string& operand : parsed.operands) {
    if (operand.empty()) return WrongUsage(spec, "an empty argument names no file");
  }
  return std::nullopt;
}

}  // namespace mvktool
