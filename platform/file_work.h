#pragma once
// Long file work off the window thread. The program runs on one thread; a
// long piece of file work (writing a package's files) runs on a worker
// thread while the window thread waits for it and keeps the window system's
// own work going (the backend's WaitForFileWork, platform/backend.h): the
// program's posted messages stay in the queue, no window procedure of the
// program is called for them, and nothing is shown. To the program the call
// is as if the work had run in place.

#include <functional>

// Runs `work` to its end on a worker thread and returns once it has
// finished; what it raises is raised here. `work` does file input and
// output only: it touches no window, no COM object and nothing else that
// the window thread could be using. When no thread can be made, it runs on
// this thread. Memory running out on the way raises std::bad_alloc.
void RunFileWork(const std::function<void()>& work);

// Whether file work is being done on a worker thread now. A window thread
// that must end the run at once (its display went away) waits for it
// first, so that the files being written are all there to be deleted.
bool FileWorkRunning();
