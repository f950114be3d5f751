#pragma once
// The Flash control of the desktop: the self-hosted Ruffle player stands in
// for the Flash plugin. The control is there as
// "ShockwaveFlash.ShockwaveFlash" only when the player's files are
// installed: in the folder named by CORVANE_RUFFLE_DIR, or else in "ruffle"
// beside the executable (the build tree), or else in the installed data
// folder relative to the executable ("../share/corvane/ruffle" from "bin"
// for the usual layout). It reports version 32.0, the Flash Player that
// Ruffle plays the movies of; the web view puts the player into every page.

#include <optional>
#include <string>

namespace gtk_backend {

// The Flash Player version whose movies Ruffle plays.
inline constexpr int kRuffleFlashMajor = 32;
inline constexpr int kRuffleFlashMinor = 0;

// The folder holding the player's "ruffle.js", or nothing when it is not
// installed.
const std::optional<std::string>& RuffleDirectory();

// Registers the control when the player is installed; nothing otherwise.
void RegisterFlashClass();

}  // namespace gtk_backend
