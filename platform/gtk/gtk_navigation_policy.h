#pragma once
// The navigation policy of package pages (platform/web/navigation_policy.h)
// held in a web view: its navigations, new windows and responses are
// judged there; a link for the desktop opens in the user's own browser or
// mail program through the desktop, when the user's acts say it may
// (gtk_user_acts.h), a mail link with its address, subject and body only;
// every download is cancelled.

// After the system's types: GLib's TRUE and FALSE are macros.
#include <webkit2/webkit2.h>

namespace gtk_backend {

// Holds `view`'s navigations, new windows and responses to the policy.
void KeepInsidePackage(WebKitWebView* view);

// The program shows a document of its own in `view` in place of the
// package's page (one that was stopped, or is missing): as before a page of
// the package has loaded, the view may go to "about:blank", where it is.
void ForgetPackagePage(WebKitWebView* view);

// Cancels every download the context's views start.
void RefuseDownloads(WebKitWebContext* context);

}  // namespace gtk_backend
