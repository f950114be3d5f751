/*
 * Replaces global operator new and delete with malloc and free, plus an atomic countdown shared by
 * all threads that makes one chosen allocation fail. Arming sets the countdown, operator new uses
 * it up, and disarming stops it and returns the tally.
 */
#include "tests/app/failing_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Allocations still to go before the one that fails; negative: disarmed.
std::atomic<long> g_countdown{-1};
std::atomic<long> g_counted{0};
std::atomic<bool> g_failed{false};
// A depth rather than a flag, so exemptions can nest.
thread_local int t_exempt = 0;

}  // namespace

namespace corvane_test {

void ArmAllocationFailure(long failAt) {
  // The countdown is set last because a non-negative value starts the counting.
  g_counted = 0;
  g_failed = false;
  g_countdown = failAt;
}

AllocationCount DisarmAllocationFailure() {
  g_countdown = -1;
  return {g_counted.load(), g_failed.load()};
}

long AllocationsSoFar() { return g_counted.load(); }

AllocationExempt::AllocationExempt() { ++t_exempt; }
AllocationExempt::~AllocationExempt() { --t_exempt; }

}  // namespace corvane_test

void* operator new(std::size_t size) {
  if (t_exempt == 0 && g_countdown.load(std::memory_order_relaxed) >= 0) {
    ++g_counted;
    // fetch_sub returns the old value: armed with 2, the third allocation throws, and the
    // countdown, now -1, lets later ones through uncounted.
    if (g_countdown.fetch_sub(1) == 0) {
      g_failed = true;
      throw std::bad_alloc();
    }
  }
  // malloc(0) may return null, which would look like exhaustion.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
