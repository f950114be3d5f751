// File work off the window thread: it runs on a thread of its own, the
// window thread waits for it, what it raises comes back, and it counts as
// running exactly while it runs, also when memory runs out before its
// thread is made. In the binary with the failing allocator.

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <thread>

#include "platform/file_work.h"
#include "tests/app/failing_allocator.h"

namespace corvane_test {
namespace {

TEST(FileWork, RunsOnAThreadOfItsOwnAndIsWaitedFor) {
  std::thread::id worker;
  bool runningMeanwhile = false;
  RunFileWork([&] {
    worker = std::this_thread::get_id();
    runningMeanwhile = FileWorkRunning();
  });
  EXPECT_NE(worker, std::thread::id());
  EXPECT_NE(worker, std::this_thread::get_id());
  EXPECT_TRUE(runningMeanwhile);
  EXPECT_FALSE(FileWorkRunning());
}

TEST(FileWork, WhatTheWorkRaisesIsRaisedHere) {
  EXPECT_THROW(RunFileWork([] { throw std::bad_alloc(); }), std::bad_alloc);
  EXPECT_THROW(RunFileWork([] { throw std::runtime_error("disk"); }), std::runtime_error);
  EXPECT_FALSE(FileWorkRunning());
}

TEST(FileWork, MemoryRunningOutBeforeTheThreadLeavesNothingRunning) {
  bool ran = false;
  ArmAllocationFailure(0);
  EXPECT_THROW(RunFileWork([&] { ran = true; }), std::bad_alloc);
  const AllocationCount count = DisarmAllocationFailure();
  EXPECT_TRUE(count.failed);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(FileWorkRunning()) << "a display lost now would wait for work that never comes";
}

}  // namespace
}  // namespace corvane_test
