#pragma once
// The desktop backend: GTK 3 windows and dialogs over the GLib main loop,
// a WebKitGTK web view as the browser control, whose pages come from the
// package site (gtk_browser.h), and the self-hosted Ruffle player as the
// Flash control where it is installed (gtk_flash.h). While file work runs
// the main loop goes on, so that GTK and WebKit do their own work (a web
// process coming up) meanwhile. For corvane.

#include "platform/backend.h"

namespace gtk_backend {

// The backend, to install (platform::InstallBackend).
platform::Backend& Backend();

}  // namespace gtk_backend
