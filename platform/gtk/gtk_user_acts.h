#pragma once
// The user's acts in the web view as the toolkit reports them (its own
// input events, which no page can make), and what the view's page may do
// only on them (platform/web/user_acts.h): it prints only on the user's
// click, one dialog a click, and never once the program is ending; it
// hands a URL to the desktop only as the navigation policy's glue asks the
// acts (gtk_navigation_policy.h); it takes the desktop's selection only
// while the user selects (gtk_primary_selection.cpp). Full screen, which
// the original's engine did not offer pages, it never gets.

#include "platform/web/user_acts.h"
// After the system's types: GLib's TRUE and FALSE are macros.
#include <webkit2/webkit2.h>

namespace gtk_backend {

// The user's acts in the program's views.
web::UserActs& UserActs();

// Notes the user's clicks and keys in `view`, and the questions its page
// puts to the user, and holds its page's printing and full screen to them.
void HoldToUserActs(WebKitWebView* view);

}  // namespace gtk_backend
