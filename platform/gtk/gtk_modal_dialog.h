#pragma once
// showModalDialog of package pages (ie_compat/modal_dialog.js asks for it
// through a prompt of its own kind, which keeps the opener's script waiting
// as the original's engine kept it): a window of its own, modal over the
// opener's, with a web view of the package as the browser's views are made
// (the page scripts, the network filter, the navigation walls, a package
// site of its own that serves the same folder). A page outside the package
// is not opened. When the view closes, by window.close() or by the user,
// the opener gets the page's last window.returnValue.

#include "platform/win_types.h"
// After the system's types: GLib's TRUE and FALSE are macros.
#include <webkit2/webkit2.h>

namespace gtk_backend {

// Answers the modal dialogs that `view`'s pages ask for.
void ServeModalDialogs(WebKitWebView* view);

}  // namespace gtk_backend
