#pragma once
// Where a package page may go. Inside the package origin, as it likes:
// links between its pages, frames, forms to its own pages. A link to the
// web or to mail (http, https, mailto) that the user clicked, in the page
// or in a movie, opens in the user's own browser or mail program through
// the desktop, never inside the window; a request for a new window gets the
// same, and without a user's gesture nothing at all. Everything else (a
// page that sends itself elsewhere, a refresh, a form to another origin,
// file URLs, unknown schemes, a data: document) is refused, and the page
// stays as it was. Nothing is downloaded: a response that the view would
// not show is refused, and every download is cancelled.

#include <string_view>

#include "platform/gtk/gtk_package_site.h"
// After the system's types: GLib's TRUE and FALSE are macros.
#include <webkit2/webkit2.h>

namespace gtk_backend {

enum class NavigationVerdict {
  kFollow,         // load it where it was asked for
  kHandToDesktop,  // the user's own program opens it
  kRefuse,         // nothing happens
};

struct Navigation {
  std::string_view uri;
  bool newWindow = false;
  bool userGesture = false;
  bool formSubmission = false;
};

NavigationVerdict JudgeNavigation(const PackageSite& site, const Navigation& navigation);

// Holds `view`'s navigations, new windows and responses to the rules above.
void KeepInsidePackage(WebKitWebView* view);

// Cancels every download the context's views start.
void RefuseDownloads(WebKitWebContext* context);

}  // namespace gtk_backend
