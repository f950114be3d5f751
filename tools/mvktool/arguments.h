#pragma once
// The command line of one mvktool command, read as Unix tools read theirs:
// options may stand anywhere among the operands; "--" ends the options, so
// that what follows is an operand even when it begins with "-"; "-h" and
// "--help" ask for the command's help; an option that takes a value has it
// as the next argument or after "=" ("--version 3", "--version=3"). A lone
// "-" is an operand.

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace mvktool {

struct OptionSpec {
  const char* name;  // "--overwrite"
  bool takesValue;
};

struct CommandSpec {
  const char* name;  // "extract"
  std::span<const OptionSpec> options;
  std::size_t operands;  // exactly this many
  const char* usage;     // the synopsis line(s), "usage: mvktool extract ..."
  const char* help;      // what follows the synopsis in --help
};

struct ParsedArguments {
  std::vector<std::string> operands;
  std::map<std::string, std::string> values;  // options with a value, by name
  std::set<std::string> flags;                // options without one

  bool Has(const std::string& flag) const { return flags.count(flag) != 0; }
  const std::string* Value(const std::string& option) const {
    const auto found = values.find(option);
    return found != values.end() ? &found->second : nullptr;
  }
};

// Reads `args` (what follows the command's name) by `spec`. With a help
// option, prints the synopsis and the help to standard output and returns 0;
// with an unknown option, an option without its value or the wrong number
// of operands, prints what is wrong and the synopsis to standard error and
// returns kExitUsage. Nothing when the command goes on with `parsed`.
std::optional<int> ParseCommandLine(const std::vector<std::string>& args, const CommandSpec& spec,
                                    ParsedArguments& parsed);

}  // namespace mvktool
