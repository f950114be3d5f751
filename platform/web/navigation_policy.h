#pragma once
// Where a package page may go. Inside the package origin, as it likes:
// links between its pages, frames, forms to its own pages. A link to the
// web or to mail (http, https, mailto) that the user clicked, in the page
// or in a movie, goes to the user's own browser or mail program, never into
// the window; a request for a new window gets the same, and without a
// user's gesture nothing at all (when such a navigation may go is the
// user's acts' to say, user_acts.h). Everything else (a page that sends
// itself elsewhere, a refresh, a form to another origin, file URLs, unknown
// schemes, a data: document, an empty document once the package's page has
// loaded) is refused, and the page stays as it was. Nothing is downloaded.

#include <string>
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
  // Asked for while the page handles an act of the user's (the engine's
  // gesture, which a script run from it has too).
  bool userGesture = false;
  bool formSubmission = false;
  // The user's own click on a link started it: the engine's mouse event,
  // not one that a script made.
  bool clickedLink = false;
  // The package's page has loaded in the view: from then on the view does
  // not go blank.
  bool pageLoaded = false;
};

NavigationVerdict JudgeNavigation(const PackageSite& site, const Navigation& navigation);

// What the user's program is given for `uri`, which the verdict hands to
// the desktop: a mail link with its address, its subject and its body only
// (a mail program may take other fields, such as files to attach, from
// it); any other URI as it is.
std::string DesktopUri(std::string_view uri);

// Whether a response may be shown in the view: only one of a type the view
// shows (`typeShown`), and never one that its "Content-Disposition" header
// (empty when it has none) makes an attachment, a download.
bool MayShowResponse(bool typeShown, std::string_view contentDisposition);

}  // namespace web
