#pragma once
// The scripts of package pages, built into the program as resources: the
// compatibility script, with the idioms of the original's engine that pages
// rely on (see ie_compat.js) and the Flash version that the player reports;
// and the one that plays the package's sound and video files (see
// package_media.js).

#include <string>

namespace gtk_backend {

// The scripts, ready to run at document start; each read once.
const std::string& IeCompatScript();
const std::string& PackageMediaScript();

}  // namespace gtk_backend
