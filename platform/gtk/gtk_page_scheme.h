#pragma once
// The schemes that the web view's content comes from; nothing is ever
// loaded from file URLs. A package's pages, their files and their movies
// come from the view's package site (see gtk_package_site.h), the player's
// files from "corvane-ruffle://player/<name>", read-only and from its own
// folder only. Every file is sent as a stream, never read whole; a request
// for anything that is not a regular file directly in the folder (a link
// included) is answered with 404 Not Found. Files are served as a web
// server serves them: with their length, and in parts, a request for one
// range of bytes answered with that part (see platform/web/byte_range.h).
// A page is rewritten as it is served (its conditional comments), so it
// always comes whole, of a length told by its end.

#include <memory>

#include "platform/gtk/gtk_package_site.h"
// After the system's types: GLib's TRUE and FALSE are macros.
#include <webkit2/webkit2.h>

namespace gtk_backend {

inline constexpr char kRuffleScheme[] = "corvane-ruffle";
// The origin of the player's files, without a slash at the end.
inline constexpr char kRuffleOrigin[] = "corvane-ruffle://player";

// Serves both schemes to the context's views; the player's only when it
// is installed.
void RegisterPageSchemes(WebKitWebContext* context);

// The site whose files `view` is served; the view owns it from then on.
void SetPackageSite(WebKitWebView* view, std::unique_ptr<PackageSite> site);
// The view's site, or null.
PackageSite* PackageSiteOf(WebKitWebView* view);

}  // namespace gtk_backend
