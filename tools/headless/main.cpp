// corvane-headless: the whole program on the headless window system, for
// reproducing a run without a display and for tests in any language.

#include <cstdio>
#include <string>
#include <vector>

#include "app/program_main.h"
#include "app/run_observer.h"
#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/headless_control.h"
#include "tools/headless/content_events.h"
#include "tools/headless/event_printer.h"
#include "tools/headless/options.h"

namespace {

constexpr int kExitUsage = 64;
constexpr int kExitStopped = 124;

}  // namespace

int main(int argc, char** argv) {
  headless_tool::Options options;
  std::string error;
  if (!headless_tool::ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "corvane-headless: %s\n%s", error.c_str(), headless_tool::UsageText().c_str());
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(headless_tool::UsageText().c_str(), stdout);
    return 0;
  }

  platform::InstallBackend(headless::Backend());
  headless::Reset();
  headless::SetWorkArea(options.workAreaWidth, options.workAreaHeight);
  for (const headless::BoxReply& answer : options.answers) headless::QueueBoxReply(answer);
  for (const headless::ActionKind action : options.then) headless::QueueUserAction(headless::Act(action));
  headless::SetScriptedPage(options.page);

  headless_tool::EventPrinter printer(stdout);
  headless::SetObserver(&printer);
  app::SetRunObserver(&printer);
  headless_tool::InstallFlash(options.flash);
  headless_tool::PrintBrowserEvents(printer);

  std::vector<char*> programArgs{argv[0]};
  for (std::string& word : options.commandLine) programArgs.push_back(word.data());
  programArgs.push_back(nullptr);

  int status = kExitStopped;
  std::optional<int> code;
  try {
    status = app::CorvaneMain(static_cast<int>(programArgs.size() - 1), programArgs.data());
    code = status;
  } catch (const headless::Stalled&) {
    printer.Stalled();
  }
  headless_tool::StopBrowserEvents();
  printer.Exit(code);
  app::SetRunObserver(nullptr);
  headless::SetObserver(nullptr);
  return status;
}
