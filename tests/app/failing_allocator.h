#pragma once
// A global operator new that fails on demand, for the binary that links
// failing_allocator.cpp: once armed, the allocation `failAt` (0 for the
// next one) raises std::bad_alloc, or gives null to a nothrow new; every
// other succeeds.

namespace corvane_test {

void ArmAllocationFailure(long failAt);

struct AllocationCount {
  long counted = 0;     // allocations since arming
  bool failed = false;  // the chosen one was reached
};
AllocationCount DisarmAllocationFailure();
// Allocations counted since arming.
long AllocationsSoFar();

// Allocations of this thread never fail while one of these lives.
class AllocationExempt {
 public:
  AllocationExempt();
  ~AllocationExempt();
  AllocationExempt(const AllocationExempt&) = delete;
  AllocationExempt& operator=(const AllocationExempt&) = delete;
};

}  // namespace corvane_test
