// The worker thread of RunFileWork, the same in every backend; the wait is
// each backend's own.

#include "platform/file_work.h"

#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

#include "platform/backend.h"

namespace {

std::atomic<int> g_nRunning{0};

}  // namespace

bool FileWorkRunning() { return g_nRunning.load() > 0; }

void RunFileWork(const std::function<void()>& work) {
  std::atomic<bool> done{false};
  std::exception_ptr raised;
  std::thread worker;
  try {
    ++g_nRunning;
    worker = std::thread([&] {
      try {
        work();
      } catch (...) {
        raised = std::current_exception();
      }
      --g_nRunning;
      platform::InstalledBackend().WakeFromFileWork(done);
    });
  } catch (const std::system_error&) {
    --g_nRunning;
    work();  // no thread to be had: the work runs here
    return;
  } catch (...) {
    --g_nRunning;  // memory ran out before the thread was made: no work runs
    throw;
  }
  platform::InstalledBackend().WaitForFileWork(done);
  worker.join();
  if (raised) std::rethrow_exception(raised);
}
