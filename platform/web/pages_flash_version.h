#pragma once
// The Flash version that package pages are told of where a player of our
// own stands in for the plugin: the plugin's description, the control's
// "$version" and the highest of the ProgIDs that can be created. The
// detection scripts of every era must read it as a version that passes
// what the content needs. Those of 2005 (FlashObject 1.1, fpi) read the one
// character before the description's ".", so that "Shockwave Flash 32.0
// r0" reads as 2; later ones (SWFObject, UFO, AC_RunActiveContent) read
// the number. 29, the largest major below the player's 32 that ends in 9,
// reads as 9 to the first, above every requirement they were written for,
// and as 29 to the others, above any of their time. Content that needs
// more than 29 is told the player's own major: only later scripts can ask
// for that.

namespace web {

inline constexpr int kPagesFlashMajor = 29;

// The major version pages are told of, for a player of `playerMajor` and
// content that needs `contentMajor` (its settings' FlashVersion; 0 when
// not known).
constexpr int PagesFlashMajor(int playerMajor, int contentMajor) {
  return contentMajor > kPagesFlashMajor || playerMajor < kPagesFlashMajor ? playerMajor : kPagesFlashMajor;
}

}  // namespace web
