#pragma once
// Where a package page may go. Inside the package origin, as it likes:
// links between its pages, frames, forms to its own pages. A link to the
// web or to mail (http, https, mailto) that the user clicked, in the page
// or in a movie, goes to the user's own browser or mail program, never into
// the window; a request for a new window gets the same, and without a
// user's gesture nothing at all. Everything else (a page that sends itself
// elsewhere, a refresh, a form to another origin, file URLs, unknown
// schemes, a data: document) is refused, and the page stays as it was.
// Nothing is downloaded.

#include <string_view>

#include "platform/web/package_site.h"

namespace web {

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

// Whether a response may be shown in the view: only one of a type the view
// shows (`typeShown`), and never one that its "Content-Disposition" header
// (empty when it has none) makes an attachment, a download.
bool MayShowResponse(bool typeShown, std::string_view contentDisposition);

}  // namespace web
