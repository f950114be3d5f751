#include "app/program_main.h"

#include <new>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program_resources.h"
#include "app/run.h"
#include "platform/os/text.h"

namespace app {

int CorvaneMain(int argc, char** argv) {
  static const ProgramResources resources;
  try {
    std::vector<std::wstring> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(os::FromNativeName(argv[i]));
    std::wstring tail = CommandLineTail(arguments);
    return wWinMain(ModuleHandleOf(resources), nullptr, tail.data(), SW_SHOWNORMAL);
  } catch (const std::bad_alloc&) {
    // Memory ran out before the window could be made, or as the module was
    // set up: nothing was created that needs cleaning up.
    return 0;
  }
}

}  // namespace app
