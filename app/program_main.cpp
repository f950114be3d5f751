#include "app/program_main.h"

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program_resources.h"
#include "app/run.h"
#include "platform/os/text.h"

namespace app {

int CorvaneMain(int argc, char** argv) {
  std::vector<std::wstring> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(os::FromUtf8(argv[i]));
  std::wstring tail = CommandLineTail(arguments);

  static const ProgramResources resources;
  return wWinMain(ModuleHandleOf(resources), nullptr, tail.data(), SW_SHOWNORMAL);
}

}  // namespace app
