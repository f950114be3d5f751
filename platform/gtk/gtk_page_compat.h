#pragma once
// The scripts of package pages, built into the program as resources: the
// compatibility script, with the idioms of the original's engine that pages
// rely on (see ie_compat.js) and the Flash version that the player reports;
// the one that plays the package's sound and video files (see
// package_media.js); the one by which frames tell of their load
// (frame_load.js); and the player's settings and its start on a page's
// movies, around the player's own script (player_config.js,
// start_player.js).

#include <string>

namespace gtk_backend {

// The scripts, ready to run at document start; each read once.
const std::string& IeCompatScript();
const std::string& PackageMediaScript();
const std::string& FrameLoadScript();
const std::string& PlayerConfigScript();
const std::string& StartPlayerScript();

}  // namespace gtk_backend
