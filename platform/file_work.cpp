// The thread of file work beside the window thread, the same in every
// backend; how the window thread waits meanwhile is each backend's own.

#include "platform/file_work.h"

#include <new>
#include <system_error>
#include <utility>

#include "platform/backend.h"

namespace {

std::atomic<int> g_nRunning{0};

}  // namespace

bool FileWorkRunning() { return g_nRunning.load() > 0; }

FileWork::FileWork(HWND window, UINT message) : m_pSignal(CreateThreadSignal(window, message)) {
  if (m_pSignal == nullptr) throw std::bad_alloc();
}

FileWork::~FileWork() {
  Stop();
  DestroyThreadSignal(m_pSignal);
}

void FileWork::Start(std::function<void(std::stop_token)> work) {
  m_work = std::move(work);
  ++g_nRunning;
  try {
    m_thread = std::jthread([this](std::stop_token stop) { Run(std::move(stop)); });
  } catch (const std::system_error&) {
    Run({});  // no thread to be had: the work runs here
  } catch (...) {
    --g_nRunning;  // memory ran out before the thread was made: no work runs
    throw;
  }
}

void FileWork::Run(std::stop_token stop) {
  try {
    m_work(std::move(stop));
  } catch (...) {
    m_raised = std::current_exception();
  }
  m_bEnded.store(true);
  RaiseThreadSignal(m_pSignal);
  // Only now: a window thread that waits for the work's reports while it
  // runs has the last one already.
  --g_nRunning;
  platform::InstalledBackend().WakeFromThread();
}

void FileWork::Report() { RaiseThreadSignal(m_pSignal); }

void FileWork::Stop() {
  m_thread.request_stop();
  Wait();
}

void FileWork::Wait() {
  if (m_thread.joinable()) m_thread.join();
}

void FileWork::RethrowRaised() {
  if (std::exception_ptr raised = std::exchange(m_raised, nullptr)) std::rethrow_exception(raised);
}
