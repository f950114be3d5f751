/*
 * Counts the processors in the calling thread's affinity mask.
 */
#include "platform/os/processors.h"

#include <sched.h>

#include <thread>

namespace os {

int UsableProcessorCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof(set), &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return count;
  }
  // Reached, for one, when the kernel's mask is larger than cpu_set_t, which fails the call.
  const unsigned known = std::thread::hardware_concurrency();
  return known > 0 ? static_cast<int>(known) : 1;
}

}  // namespace os
