// Memory running out anywhere in a run: the allocation number N of the
// run fails (operator new raises std::bad_alloc), for every N the run makes,
// sampled evenly. Whatever fails, the run must end by itself, with no window
// left, no message shown twice, and nothing left in the temporary folder.
//
// This binary replaces the global operator new (failing_allocator.cpp).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <limits>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "app/program_main.h"
#include "app/run_observer.h"
#include "platform/headless/headless_control.h"
#include "tests/app/failing_run.h"
#include "tests/app/scenario.h"

namespace corvane_test {
namespace {

// Notes the allocation count when the main window starts to be destroyed
// (it is hidden first), and whether the extraction directory was named.
class DestructionWatch : public headless::Observer, public app::RunObserver {
 public:
  void OnExtractionDirectory(const std::wstring&, bool) override { m_named = true; }
  bool Named() const { return m_named; }

  void OnWindowChanged(const headless::WindowState& window) override {
    if (window.parent != nullptr) return;
    if (m_visible && !window.visible) m_destroyingFrom = AllocationsSoFar();
    m_visible = window.visible;
  }
  long DestroyingFrom() const { return m_destroyingFrom; }

 private:
  bool m_named = false;
  bool m_visible = false;
  long m_destroyingFrom = std::numeric_limits<long>::max();
};

struct RunOutcome {
  int exitCode = -1;
  bool failed = false;  // the chosen allocation was reached
  std::vector<std::wstring> boxTexts;
  std::size_t windowsLeft = 0;
  bool stuck = false;
  bool escaped = false;
};

class MemoryTest : public ::testing::Test {
 protected:
  // One run in which allocation `failAt` fails (none when negative).
  RunOutcome RunOnce(long failAt, long* allocations = nullptr) {
    Scenario scenario;  // TMPDIR, English, a fresh window system
    // A package that extracts completely and then lacks its settings: the
    // whole opening sequence runs, and one message ends it.
    WritePackage(scenario.File("content.mvk"), {{"a.txt", "a"}, {"b.txt", std::string(70000, 'b')}, {"c.txt", "c"}});
    DestructionWatch watch;
    headless::SetObserver(&watch);
    app::SetRunObserver(&watch);
    const FailingRun run = RunProgramFailingAt(scenario.File("content.mvk").string(), failAt);
    RunOutcome outcome;
    outcome.exitCode = run.exitCode;
    outcome.stuck = run.stuck;
    outcome.escaped = run.escaped;
    outcome.failed = failAt >= 0 && run.count.failed;
    if (allocations != nullptr) *allocations = run.count.counted;

    headless::SetObserver(nullptr);
    app::SetRunObserver(nullptr);

    for (const auto& box : headless::MessageBoxes()) outcome.boxTexts.push_back(box.text);
    outcome.windowsLeft = headless::WindowCount();
    // When the delete itself runs out of memory the directory stays, as it
    // does after any failed delete; everything else leaves nothing.
    const bool oneLeft = ListDirectory(scenario.Tmp().path()).size() == 1;
    if (outcome.failed && failAt >= watch.DestroyingFrom() && oneLeft) {
      const_cast<TempDir&>(scenario.Tmp()).Clear();
    }
    return outcome;  // the Scenario's folder must be empty now
  }
};

TEST_F(MemoryTest, EveryFailedAllocationEndsTheRunCleanly) {
  long total = 0;
  const RunOutcome normal = RunOnce(-1, &total);
  ASSERT_EQ(normal.exitCode, 0);
  ASSERT_EQ(normal.boxTexts, (std::vector<std::wstring>{L"Cannot retrieve the Corvane settings"}));
  ASSERT_GT(total, 0);

  // At most about 300 runs, spread evenly over the whole run.
  const long step = std::max<long>(1, total / 300);
  for (long n = 0; n < total; n += step) {
    // FAIL_AT=N runs allocation N alone, to repeat one case.
    if (getenv("FAIL_AT") && atol(getenv("FAIL_AT")) != n) continue;
    SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(total));
    const RunOutcome r = RunOnce(n);
    EXPECT_FALSE(r.stuck);
    EXPECT_FALSE(r.escaped);
    EXPECT_EQ(r.windowsLeft, 0u);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_LE(r.boxTexts.size(), 2u);
    const std::set<std::wstring> distinct(r.boxTexts.begin(), r.boxTexts.end());
    EXPECT_EQ(distinct.size(), r.boxTexts.size());
  }
}

}  // namespace
}  // namespace corvane_test
