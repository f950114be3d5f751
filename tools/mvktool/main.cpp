// mvktool: look inside, check, extract and make Corvane packages.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/program_arguments.h"
#include "tools/mvktool/commands.h"

namespace {

// Dispatches the command line: the first argument picks a row of kCommands, and the function there
// gets the remaining arguments and supplies the exit status. Help and version requests are
// answered before the table is searched and go to stdout. A missing or unknown command puts the
// usage text on stderr and returns kExitUsage.
constexpr char kUsage[] =
    "usage: mvktool list PACKAGE\n"
    "       mvktool check PACKAGE\n"
    "       mvktool extract [--overwrite] PACKAGE DIRECTORY\n"
    "       mvktool pack [--version N] [--encoding N] [--overwrite] DIRECTORY PACKAGE\n"
    "       mvktool --help | --version\n";

constexpr char kHelp[] =
    "\n"
    "Lists, checks, extracts and makes Corvane packages (.mvk) with the viewer's\n"
    "own reader and rules, so that what it says is what corvane would do.\n"
    "\n"
    "  list     the archive comment and every entry\n"
    "  check    what the viewer would make of the package\n"
    "  extract  the package's files, as the viewer extracts them\n"
    "  pack     a package from the files of a folder\n"
    "\n"
    "Options may stand anywhere after the command; \"--\" ends them.\n"
    "\"mvktool COMMAND --help\" says more of a command.\n";

struct Command {
  std::string_view name;
  int (*run)(const std::vector<std::string>& args);
};

// The usage and help texts above are written by hand, so a new row needs its lines there too.
constexpr Command kCommands[] = {
    {"list", mvktool::RunList},
    {"check", mvktool::RunCheck},
    {"extract", mvktool::RunExtract},
    {"pack", mvktool::RunPack},
};

// Flushed at once, so that a buffered write that fails, on a full disk for instance, becomes
// status 1.
int Print(std::FILE* to, const std::string& text) {
  std::fputs(text.c_str(), to);
  return std::fflush(to) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args = os::ProgramArguments(argc, argv);
  if (args.empty()) {
    Print(stderr, std::string("mvktool: no command\n") + kUsage);
    return mvktool::kExitUsage;
  }
  // A copy, because the erase shifts the later arguments down and a reference to the front would
  // not survive it.
  const std::string first = args.front();
  args.erase(args.begin());
  if (first == "-h" || first == "--help") return Print(stdout, std::string(kUsage) + kHelp);
  if (first == "--version") return Print(stdout, "mvktool " MVKTOOL_VERSION "\n");
  for (const Command& command : kCommands) {
    if (first == command.name) return command.run(args);
  }
  Print(stderr, "mvktool: unknown command " + first + "\n" + kUsage);
  return mvktool::kExitUsage;
}
