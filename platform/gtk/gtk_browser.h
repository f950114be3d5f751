#pragma once
// The desktop's web browser control: a WebKitGTK web view in a window of
// its own that covers its host. It is given a plain path, a folder and a
// page's file name, and shows that page from the folder's package site: one
// origin of its own for each view, serving the folder's files and nothing
// else (gtk_page_scheme.h). A location that is not such a path fails the
// navigation. Each frame's document and then the page report
// DocumentComplete, with the plain path of their document, through the
// thread's message queue, one posted message each. Package content runs
// only in WebKit's web process: sandboxed, without developer tools, and
// with nothing stored (an ephemeral context). When the Ruffle player is
// installed it is put into every frame, so that Flash movies play; it
// starts on a page's movies once the page has painted, in the boxes the
// page gave them.
//
// While the class's server is locked (IClassFactory::LockServer: the
// loading sequence does so while it extracts the package), one view is
// made ahead on an empty document, so that its web process comes up
// meanwhile; the next browser takes it, and the last unlock throws it away
// if none did.

#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/hosted_control.h"
#include "platform/window_system.h"
// After the system's types: GLib's TRUE and FALSE are macros.
#include <webkit2/webkit2.h>

namespace gtk_backend {

// Registers the browser class ("Shell.Explorer.2", CLSID_WebBrowser).
void RegisterBrowserClass();

// A web view for package pages, with their scripts (those of `manager` and
// the program's), in the one sandboxed context that stores nothing, as
// every view of the browser is made, its page held to the user's acts
// (gtk_user_acts.h); it shows nothing until it is given its package site,
// its walls and a page.
GtkWidget* NewPackageWebView(WebKitUserContentManager* manager);

}  // namespace gtk_backend
