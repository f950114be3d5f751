#pragma once
// The scripts of package pages, built into the program as resources: the
// compatibility script, with the idioms of the original's engine that pages
// rely on (ie_compat.js and one file of ie_compat/ for each idiom) and the
// Flash version that pages are told of; the one that plays the package's
// sound and video files (see package_media.js); the one by which frames
// tell of their load (frame_load.js); the one by which a page tells what
// it did with Enter and Escape (page_keys.js); the player's settings and
// the Flash control that pages drive, around the player's own script
// (player_config.js, flash_control.js); the side of a page that
// showModalDialog shows (modal_dialog_page.js); and what the page's
// VBScript, translated as it is served, runs on (vbscript_runtime.js).

#include <string>
#include <vector>

namespace gtk_backend {

// The scripts, ready to run at document start; each read once. The
// compatibility script and the Flash control tell pages of a player of
// `flashMajor` (0: none).
std::string IeCompatScript(int flashMajor);
std::string FlashControlScript(int flashMajor);
const std::string& PackageMediaScript();
const std::string& FrameLoadScript();
const std::string& PageKeysScript();
const std::string& PlayerConfigScript();
const std::string& VbscriptRuntimeScript();
// The script of a page in the view of showModalDialog, with the opener's
// arguments (as JSON) and the view's size.
std::string ModalDialogPageScript(const std::string& argumentsJson, int width, int height);

// One idiom of the compatibility script: its file's name in ie_compat/ and
// its text, a function of what the idioms share.
struct PageIdiom {
  std::string name;
  std::string source;
};
// Every idiom, in the order of their names.
const std::vector<PageIdiom>& IeCompatIdioms();

}  // namespace gtk_backend
