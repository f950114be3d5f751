// GTK's start on the first window: the display opened once, and with it
// what the run needs from then on: the session's end and the display's
// loss watched for, and what the web engine leaves beside the extraction
// directory noted, to go at the process's end whichever way it ends.

#include "platform/gtk/gtk_state.h"

#include <cstdio>
#include <cstdlib>

#include "platform/gtk/gtk_network_walls.h"

namespace gtk_backend::detail {

void RemoveEngineFolders() {
  RemoveSandboxFolders();
  RemoveNetworkFilterFolder();
}

bool EnsureGtk() {
  static const bool opened = [] {
    // The window class and the Wayland application ID: the desktop matches
    // the windows with the desktop entry of this name, and shows its icon.
    g_set_prgname(CORVANE_APP_ID);
    if (gtk_init_check(nullptr, nullptr)) {
      HandleTerminationSignals();
      WatchForDisplayLoss();
      NoteSandboxFolders();
      std::atexit(RemoveEngineFolders);
      return true;
    }
    std::fputs("corvane: cannot open the display\n", stderr);
    return false;
  }();
  return opened;
}

}  // namespace gtk_backend::detail
