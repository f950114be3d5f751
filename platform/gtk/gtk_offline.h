#pragma once
// Package pages are offline, behind two walls. The first is the
// Content-Security-Policy that every response of ours carries: it allows
// only the package's origin and the player's, with the inline and evaluated
// script, WebAssembly, and data: and blob: resources that legacy pages and
// the player use, and keeps connections, frames, form targets and base URLs
// on the two origins. The second holds where a page could sidestep a header
// (a data: or blob: document, a frame): a compiled content filter in every
// view that blocks every http, https, ws, wss, ftp and file load in every
// frame. Neither sees what the engine connects to on its own, so that is
// turned off in every view's settings.

#include <functional>
#include <memory>
#include <string>

// After the system's types: GLib's TRUE and FALSE are macros.
#include <webkit2/webkit2.h>

namespace gtk_backend {

// The policy for the responses of the package origin `packageOrigin`
// ("corvane-package://<id>"); empty for a request from no package.
std::string ContentSecurityPolicy(const std::string& packageOrigin);

// Turns off what would reach out past both walls. A link that is clicked,
// even by a script and before the navigation policy is asked, makes the
// engine look its host up and connect to it ahead of the load; so does a
// <link rel=preconnect>. Peer-to-peer connections (WebRTC) and the camera,
// microphone and screen are for nothing that a package holds.
void TurnOffOwnConnections(WebKitSettings* settings);

// Puts the network filter into `manager` and then calls `done`: with true
// once it is in place, with false when it could not be made (pages must
// then not be shown). The filter is compiled once per process, in a folder
// of its own under the temporary folder that is removed again at once;
// `done` may run before this returns. It is not called once `owner` has
// expired.
void AddNetworkFilter(WebKitUserContentManager* manager, std::weak_ptr<void> owner, std::function<void(bool)> done);

// Removes the filter's folder when the run ends before the filter is made.
// Safe at any time, and again.
void RemoveNetworkFilterFolder();

}  // namespace gtk_backend
