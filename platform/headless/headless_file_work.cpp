// The headless wait for file work: nothing runs meanwhile.

#include "platform/file_work.h"

namespace platform_backend {

void WaitForFileWork(const std::atomic<bool>& done) {
  while (!done.load()) done.wait(false);
}

void WakeFromFileWork(std::atomic<bool>& done) {
  done.store(true);
  done.notify_all();
}

}  // namespace platform_backend
