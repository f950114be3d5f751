// File work that cannot start for want of memory leaves nothing running,
// so that nothing waits for its reports. In the binary with the failing
// allocator.

#include <gtest/gtest.h>

#include <new>

#include "platform/file_work.h"
#include "tests/app/failing_allocator.h"

namespace corvane_test {
namespace {

TEST(FileWork, MemoryRunningOutBeforeTheThreadLeavesNothingRunning) {
  bool ran = false;
  FileWork work(nullptr, WM_APP);
  ArmAllocationFailure(0);
  EXPECT_THROW(work.Start([&](std::stop_token) { ran = true; }), std::bad_alloc);
  const AllocationCount count = DisarmAllocationFailure();
  EXPECT_TRUE(count.failed);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(FileWorkRunning()) << "a wait for the work's reports would never end";
}

}  // namespace
}  // namespace corvane_test
