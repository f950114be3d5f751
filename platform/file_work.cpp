// The worker thread of RunFileWork, the same in every backend; the wait is
// each backend's own.

#include "platform/file_work.h"

#include <exception>
#include <system_error>
#include <thread>

void RunFileWork(const std::function<void()>& work) {
  std::atomic<bool> done{false};
  std::exception_ptr raised;
  std::thread worker;
  try {
    worker = std::thread([&] {
      try {
        work();
      } catch (...) {
        raised = std::current_exception();
      }
      platform_backend::WakeFromFileWork(done);
    });
  } catch (const std::system_error&) {
    work();  // no thread to be had: the work runs here
    return;
  }
  platform_backend::WaitForFileWork(done);
  worker.join();
  if (raised) std::rethrow_exception(raised);
}
