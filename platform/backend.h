#pragma once
// A backend: what the platform layer stands on, one machine's windows, web
// engine and Flash player (the GTK desktop, the headless one of the tests,
// later Win32). It is one object: the window system's hooks
// (window_core/window_backend.h) and the classes that the machine has
// through it. The program's entry makes it known
// before anything runs on it, so that `main` says which backend runs:
//
//   int main(int argc, char** argv) {
//     platform::InstallBackend(gtk_backend::Backend());
//     return app::CorvaneMain(argc, argv);
//   }
//
// Nothing of a backend registers itself.

#include "platform/window_core/window_backend.h"

namespace platform {

class Backend : public window_core::WindowBackend {
 public:
  // Registers the classes that the machine has through this backend
  // (com::RegisterClass): its web browser control, and a Flash control
  // where a player is installed.
  virtual void RegisterClasses() = 0;

  // Whether its browser's pages wait for the files of their folder that are
  // still being written (os::FilesInWriting), as a page served through the
  // package site does. A browser that reads the folder itself is given its
  // page only once every file is there.
  virtual bool PagesWaitForFilesInWriting() const = 0;

 protected:
  ~Backend() = default;
};

// Makes `backend` the one the platform layer runs on, for the rest of the
// process, and registers its classes. Called by the program's entry before
// anything else of the platform layer. Memory running out raises
// std::bad_alloc.
void InstallBackend(Backend& backend);

// The installed backend. Without one the process ends at once with a line
// on standard error: nothing can run.
Backend& InstalledBackend();

}  // namespace platform
