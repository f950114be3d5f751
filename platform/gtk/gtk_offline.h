#pragma once
// Package pages are offline, behind two walls. The first is the
// Content-Security-Policy that every response of ours carries: it allows
// only the package's origin and the player's, with the inline and evaluated
// script, WebAssembly, and data: and blob: resources that legacy pages and
// the player use, and keeps connections, frames, form targets and base URLs
// on the two origins. The second holds where a page could sidestep a header
// (a data: or blob: document, a frame): a compiled content filter in every
// view that blocks every http, https, ws, wss, ftp and file load in every
// frame.

#include <functional>
#include <memory>
#include <string>

// After the system's types: GLib's TRUE and FALSE are macros.
#include <webkit2/webkit2.h>

namespace gtk_backend {

// The policy for the responses of the package origin `packageOrigin`
// ("corvane-package://<id>"); empty for a request from no package.
std::string ContentSecurityPolicy(const std::string& packageOrigin);

// Puts the network filter into `manager` and then calls `done`: with true
// once it is in place, with false when it could not be made (pages must
// then not be shown). The filter is compiled once per process, in a folder
// of its own under the temporary folder that is removed again at once;
// `done` may run before this returns. It is not called once `owner` has
// expired.
void AddNetworkFilter(WebKitUserContentManager* manager, std::weak_ptr<void> owner, std::function<void(bool)> done);

}  // namespace gtk_backend
