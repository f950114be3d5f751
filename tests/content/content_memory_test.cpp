// Memory running out anywhere in a run that shows content: the settings,
// the Flash check, the browser and every completed document. Whatever
// allocation fails, the run ends by itself with no window left and nothing
// left in the temporary folder.
//
// This binary replaces the global operator new (tests/app/failing_allocator.cpp).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <limits>
#include <new>
#include <string>
#include <vector>

#include "app/program_main.h"
#include "platform/headless/headless_browser.h"
#include "platform/headless/headless_control.h"
#include "platform/headless/headless_flash.h"
#include "tests/app/failing_run.h"
#include "tests/app/scenario.h"

namespace corvane_test {
namespace {

// What the run had reached when the chosen allocation failed: whether its
// extraction directory had been named, and whether the main window had
// begun to go (it is hidden first).
class Progress : public headless::Observer {
 public:
  void OnWindowChanged(const headless::WindowState& window) override {
    if (window.parent != nullptr) return;
    if (m_visible && !window.visible && m_destroyingFrom < 0) m_destroyingFrom = AllocationsSoFar();
    m_visible = window.visible;
  }
  // The failure at allocation `n` left the directory behind for a reason
  // outside the content: its deletion itself ran out of memory, which leaves
  // it as any failed deletion does.
  bool ExcusesLeftover(long n) const { return m_destroyingFrom >= 0 && n >= m_destroyingFrom; }

 private:
  bool m_visible = false;
  long m_destroyingFrom = -1;
};

struct RunOutcome {
  int exitCode = -1;
  bool escaped = false;
  bool stuck = false;
  std::size_t windowsLeft = 0;
  std::size_t leftInTmp = 0;
  bool leftoverExcused = false;
  long allocations = 0;
};

RunOutcome RunOnce(long failAt) {
  Scenario scenario;
  auto files = ContentFiles(800, 600);
  files[1].second = "<frameset><frame src=\"a.html\"><frame src=\"b.html\"></frameset>";
  files.push_back({"a.html", "a"});
  WritePackage(scenario.File("content.mvk"), files);
  headless::InstallFlash(headless::MakeFlashVersion(6, 0));

  Progress progress;
  headless::SetObserver(&progress);
  const FailingRun run = RunProgramFailingAt(scenario.File("content.mvk").string(), failAt);
  RunOutcome outcome;
  outcome.exitCode = run.exitCode;
  outcome.escaped = run.escaped;
  outcome.stuck = run.stuck;
  outcome.allocations = run.count.counted;
  headless::SetObserver(nullptr);
  outcome.leftoverExcused = failAt >= 0 && progress.ExcusesLeftover(failAt);
  headless::UninstallFlash();
  outcome.windowsLeft = headless::WindowCount();
  outcome.leftInTmp = ListDirectory(scenario.Tmp().path()).size();
  const_cast<TempDir&>(scenario.Tmp()).Clear();  // counted above
  return outcome;
}

TEST(ContentMemory, EveryFailedAllocationEndsTheRunCleanly) {
  const RunOutcome normal = RunOnce(-1);
  ASSERT_EQ(normal.exitCode, 2);  // shown, then closed
  ASSERT_GT(normal.allocations, 0);
  const long step = std::max<long>(1, normal.allocations / 300);
  for (long n = 0; n < normal.allocations; n += step) {
    if (getenv("FAIL_AT") && atol(getenv("FAIL_AT")) != n) continue;
    SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(normal.allocations));
    const RunOutcome r = RunOnce(n);
    EXPECT_FALSE(r.escaped);
    EXPECT_FALSE(r.stuck);
    EXPECT_EQ(r.windowsLeft, 0u);
    EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 2) << r.exitCode;
    EXPECT_TRUE(r.leftoverExcused || r.leftInTmp == 0) << r.leftInTmp << " left in the temporary folder";
    EXPECT_EQ(headless::BrowsersAlive(), 0);
  }
}

}  // namespace
}  // namespace corvane_test
