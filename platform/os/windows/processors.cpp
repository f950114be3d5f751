/*
 * Counts the processors this process may run on, or else those the system reports, and never
 * returns less than 1.
 */
#include "platform/os/processors.h"

#include <bitset>

#include "platform/os/windows/windows_api.h"

namespace os {

int UsableProcessorCount() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) && process != 0) {
    // One bit per processor: mask 1011 gives 3.
    return static_cast<int>(std::bitset<sizeof(DWORD_PTR) * 8>(process).count());
  }
  SYSTEM_INFO info;
  ::GetSystemInfo(&info);
  return info.dwNumberOfProcessors > 0 ? static_cast<int>(info.dwNumberOfProcessors) : 1;
}

}  // namespace os
