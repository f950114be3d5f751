// The desktop's wait for file work: the GLib main loop goes on, so that
// GTK and WebKit do their own work (a web process coming up) meanwhile.
// What their callbacks post for the program stays in the queue, which only
// GetMessageW hands out.

#include "platform/file_work.h"

// After the system's types: GLib's TRUE and FALSE are macros.
#include <glib.h>

namespace platform_backend {

void WaitForFileWork(const std::atomic<bool>& done) {
  while (!done.load()) g_main_context_iteration(nullptr, TRUE);
}

void WakeFromFileWork(std::atomic<bool>& done) {
  done.store(true);
  // A wakeup before the wait blocks makes its next iteration return at once.
  g_main_context_wakeup(nullptr);
}

}  // namespace platform_backend
