#pragma once
// The scripts by which pages of the time put their movies on the page and
// found out whether the Flash player would play them, written for the
// tests in the shape of each (how it reads the player's version, what
// markup it writes, when, and which element it hands back), not copied
// from them: FlashObject 1.1, the Flash Player Inspector (fpi) 1.3.5,
// SWFObject 1.5, 2.1 and 2.2, UFO 3.20, and AC_RunActiveContent 1.0 and 1.7
// with the detection kit's DetectFlashVer. Each is a file that a page
// loads with <script src>.

#include <string>

namespace corvane_test {

// The files, by the name a page loads them as.
inline constexpr char kFlashObjectScript[] = "flashobject.js";
inline constexpr char kFpiScript[] = "fpi.js";
inline constexpr char kSwfObject15Script[] = "swfobject15.js";
inline constexpr char kSwfObject21Script[] = "swfobject21.js";
inline constexpr char kSwfObject22Script[] = "swfobject22.js";
inline constexpr char kUfoScript[] = "ufo.js";
inline constexpr char kActiveContent10Script[] = "AC_RunActiveContent10.js";
inline constexpr char kActiveContent17Script[] = "AC_RunActiveContent17.js";

// The text of the script called `name`, one of the above.
std::string EmbeddingScript(const std::string& name);

// A function of each script's that answers the major version it reads, for
// a page that compares them: FlashObjectMajor(), FpiMajor(),
// SwfObject15Major(), SwfObject2Major() (both 2.x files), UfoMajor(),
// ActiveContentMajor() (both AC files).

}  // namespace corvane_test
