/*
 * Runs the program in-process with one allocation set to fail, and records whether it returned,
 * stalled or let std::bad_alloc escape.
 */
#include "tests/app/failing_run.h"

#include <limits>
#include <new>
#include <vector>

#include "app/program_main.h"
#include "platform/headless/headless_control.h"

namespace corvane_test {

FailingRun RunProgramFailingAt(std::string package, long failAt) {
  FailingRun run;
  headless::SetStallHandler([&run] {
    const AllocationExempt exempt;
    for (HWND window : headless::TopLevelWindows()) PostMessageW(window, WM_CLOSE, 0, 0);
    if (headless::TopLevelWindows().empty()) run.stuck = true;
  });
  // Built before arming, so that the vector's own allocation is neither counted nor failed.
  std::vector<char*> argv{const_cast<char*>("corvane"), package.data(), nullptr};
  ArmAllocationFailure(failAt < 0 ? std::numeric_limits<long>::max() : failAt);
  try {
    run.exitCode = app::CorvaneMain(2, argv.data());
  } catch (const headless::Stalled&) {
    run.stuck = true;
  } catch (const std::bad_alloc&) {
    run.escaped = true;
  }
  // Both handlers fall through to here, so the failure is disarmed after a stall or an escape too.
  run.count = DisarmAllocationFailure();
  return run;
}

}  // namespace corvane_test
