#pragma once
// The schemes that the web view's content comes from; nothing is ever
// loaded from file URLs. A package's pages, their files and their movies
// come from the view's package site (platform/web/package_site.h), the
// player's files from the player's site (platform/web/player_site.h). The
// reply to each request is the sites' (platform/web/reply.h); here every
// file is sent as a stream, never read whole, but for a MIDI file, which is
// sent as the sound it makes (gtk_midi_sound.h).

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/web/package_site.h"
#include "platform/web/reply.h"
// After the system's types: GLib's TRUE and FALSE are macros.
#include <webkit2/webkit2.h>

namespace gtk_backend {

// Serves both schemes to the context's views; the player's only when it
// is installed.
void RegisterPageSchemes(WebKitWebContext* context);

// The site whose files `view` is served; the view owns it from then on.
void SetPackageSite(WebKitWebView* view, std::unique_ptr<web::PackageSite> site);
// The view's site, or null.
web::PackageSite* PackageSiteOf(WebKitWebView* view);

// Answers `request` with `reply` and its body `stream` of `length` bytes
// (nothing: told by its end).
void FinishRequest(WebKitURISchemeRequest* request, const web::Reply& reply, GInputStream* stream,
                   std::optional<std::uint64_t> length);

}  // namespace gtk_backend
