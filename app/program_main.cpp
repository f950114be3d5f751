#include "app/program_main.h"

#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program_resources.h"
#include "app/run.h"
#include "platform/os/directory_tree.h"
#include "platform/os/text.h"
#include "resources/resource_ids.h"
#include "resources/strings.h"
#include "resources/version_info.h"

namespace app {
namespace {

// "corvane --help" and "corvane --version", as a desktop program answers
// them: when the whole command line is exactly that and no file of that
// name is there (the whole command line is the package's path otherwise).
// The text for standard output, or nothing for a package path.
std::optional<std::wstring> AnswerToQuestion(const std::wstring& tail) {
  if (tail != L"--help" && tail != L"--version") return std::nullopt;
  if (os::PathExistsNoFollow(tail)) return std::nullopt;
  if (tail == L"--help") return res::LoadString(res::kIdsUsage) + L"\n";
  const auto& version = res::GetVersionInfo().productVersion;
  return L"corvane " + std::to_wstring(version[0]) + L"." + std::to_wstring(version[1]) + L"." +
         std::to_wstring(version[2]) + L"." + std::to_wstring(version[3]) + L"\n";
}

const ProgramResources& Resources() {
  static const ProgramResources resources;
  return resources;
}

// The program on the command-line tail that `tailOf` builds.
template <typename TailOf>
int MainOnTail(TailOf tailOf) {
  try {
    std::wstring tail = tailOf();
    if (const std::optional<std::wstring> answer = AnswerToQuestion(tail)) {
      const std::string text = os::ToUtf8(*answer);
      const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
      return std::fflush(stdout) == 0 && written ? 0 : 1;
    }
    return wWinMain(ModuleHandleOf(Resources()), nullptr, tail.data(), SW_SHOWNORMAL);
  } catch (const std::bad_alloc&) {
    // Memory ran out before the window could be made, or as the module was
    // set up: nothing was created that needs cleaning up.
    return 0;
  }
}

}  // namespace

int CorvaneMain(int argc, char** argv) {
  return MainOnTail([&] {
    std::vector<std::wstring> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(os::FromNativeName(argv[i]));
    return CommandLineTail(arguments);
  });
}

int CorvaneMain(std::wstring_view wholeCommandLine) {
  return MainOnTail([&] { return CommandLineTail(wholeCommandLine); });
}

}  // namespace app
