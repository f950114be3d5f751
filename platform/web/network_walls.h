#pragma once
// Package pages are offline, behind two walls. The first is the
// Content-Security-Policy that every response of ours carries: it allows
// only the package's origin and the player's, with the inline and evaluated
// script, WebAssembly, and data: and blob: resources that legacy pages and
// the player use, and keeps connections, frames, form targets and base URLs
// on the two origins. The second holds where a page could sidestep a header
// (a data: or blob: document, a frame): a content filter in every view that
// blocks every http, https, ws, wss, ftp and file load in every frame.
// Neither sees what the engine connects to on its own; a backend turns that
// off in its engine.

#include <string>

namespace web {

// The policy for the responses of the package origin `packageOrigin`
// ("corvane-package://<id>"); empty for a request from no package.
std::string ContentSecurityPolicy(const std::string& packageOrigin);

// The content filter's rules, in the JSON of content blockers: one rule per
// blocked scheme (the expressions have no alternation), each for every kind
// of load. A window.open() request ("popup") is not a load but a
// navigation, which the navigation policy holds: it hands a user's click to
// the desktop, which the filter would otherwise swallow first.
std::string NetworkFilterRules();

}  // namespace web
