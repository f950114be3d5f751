#pragma once
// Long file work beside the window thread. The program runs on one thread;
// a long piece of file work (writing a package's files) runs on a thread of
// its own while the window thread goes on with its message loop. The work
// tells the window what it did through a thread signal (window_system.h):
// the window gets the work's message when its thread next takes one, once
// for however many reports came meanwhile, and once more after the work has
// ended. Nothing the work does is lost for want of memory on its way.
//
// The work does file input and output only: it touches no window, no COM
// object and nothing else that the window thread could be using.

#include <atomic>
#include <exception>
#include <functional>
#include <stop_token>
#include <thread>

#include "platform/window_system.h"

class FileWork {
 public:
  // Reports reach `window` as `message`. Memory running out raises
  // std::bad_alloc.
  FileWork(HWND window, UINT message);
  // Stops the work and waits for its end.
  ~FileWork();
  FileWork(const FileWork&) = delete;
  FileWork& operator=(const FileWork&) = delete;

  // Starts `work` on a thread of its own; `stop` is raised by Stop. What
  // the work raises is kept for RethrowRaised. When no thread can be made,
  // the work runs here before Start returns. Memory running out before the
  // work starts raises std::bad_alloc, and then nothing runs. Once only.
  void Start(std::function<void(std::stop_token stop)> work);

  // Any thread: the window gets the message once more.
  void Report();

  // Whether the work has returned. Its end is reported.
  bool Ended() const { return m_bEnded.load(); }
  // Asks the work to stop (its token), and waits for its end.
  void Stop();
  // Waits for the end of work that has ended or been stopped.
  void Wait();
  // After the end: raises what the work raised, if anything, once.
  void RethrowRaised();

 private:
  void Run(std::stop_token stop);

  ThreadSignal* m_pSignal = nullptr;
  std::function<void(std::stop_token)> m_work;
  std::jthread m_thread;
  std::atomic<bool> m_bEnded{false};
  std::exception_ptr m_raised;
};

// Whether file work runs now beside the window thread: a backend that must
// wait for the program's next message waits for the work's reports then.
bool FileWorkRunning();
