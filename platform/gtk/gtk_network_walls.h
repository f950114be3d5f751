#pragma once
// The network walls of package pages (platform/web/network_walls.h) in the
// web engine: the content filter compiled from their rules and put into
// every view, and what the engine would connect to on its own, past both
// walls, turned off in every view's settings.

#include <functional>
#include <memory>

// After the system's types: GLib's TRUE and FALSE are macros.
#include <webkit2/webkit2.h>

namespace gtk_backend {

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
