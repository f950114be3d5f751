#pragma once
// The command line of corvane-headless:
//
//   corvane-headless [options] [--] COMMAND-LINE...
//
// The words after the options are the program's own command line, as
// corvane would get them. Each option is one entry of a table (options.cpp),
// so a new one is one more entry.

#include <string>
#include <vector>

#include "platform/headless/headless_control.h"
#include "tools/headless/content_events.h"

namespace headless_tool {

struct Options {
  // One answer per message box, in order; a box beyond them gets "ok".
  std::vector<headless::BoxReply> answers;
  int workAreaWidth = 1280;
  int workAreaHeight = 1024;
  // What the user does once the program waits with nothing pending; none
  // for "none".
  std::vector<headless::ActionKind> then{headless::ActionKind::kClickClose};
  // The Flash control the machine has (default none).
  FlashSetting flash;
  // What every page does with the keys the user presses in it, and the
  // steps its script takes while it loads.
  headless::ScriptedPage page;
  // The program's arguments (argv[1] and on).
  std::vector<std::string> commandLine;
  bool help = false;
};

// Fills `options` from argv[1..]; false with a message in `error` for a
// word it cannot take.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

// The text of --help.
std::string UsageText();

}  // namespace headless_tool
