#pragma once
// A package's movie as the player is given it. The player has no scripting
// interface of the Flash control's (GotoFrame, SetVariable and the rest), so
// a movie of ours answers for it: the bridge, loaded into a level of the
// page's movie, from where it reaches _level0 and answers the page through
// ExternalInterface, and its helper, a movie of the page movie's own SWF
// version in the level below, through which paths and names resolve as the
// movie's own code resolves them. A few actions added first in the movie's
// first frame load both, once however often the movie passes that frame:
//
//   if (!_level31999) loadMovieNum("<bridge>?labels=...", 31999);
//   if (!_level31998) loadMovieNum("<helper of the version>", 31998);
//   if ($corvaneHold) { stop(); delete $corvaneHold; }   // play=false
//
// and first in its last frame `if ($corvaneNoLoop) stop();` (loop=false):
// the page gives those two variables to a movie whose element says so. The
// bridge's address carries the labels of the movie's own frames, which
// ActionScript cannot read at run time.
//
// Everything in the file is untrusted: the header's length and version,
// every tag's code and length, the compressed body. A movie comes back with
// the actions only when its first frame can be walked to its end; an
// ActionScript 3 movie (whose AVM2 cannot reach AVM1 levels), an
// LZMA-compressed one and one that cannot be read come back as nothing, to
// be served as they are.
//
// Pure code: no toolkit and no file system.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace web {

inline constexpr int kBridgeLevel = 31999;
inline constexpr int kHelperLevel = 31998;
// Helpers are made for these SWF versions; a movie of another version gets
// the nearest.
inline constexpr int kOldestHelperVersion = 5;
inline constexpr int kNewestHelperVersion = 10;
// The variables by which the page holds a movie at its first frame and
// keeps it from looping.
inline constexpr char kHoldAtFirstFrame[] = "$corvaneHold";
inline constexpr char kNoLoop[] = "$corvaneNoLoop";
// A movie that inflates to more than this, or a file larger than this, is
// served as it is.
inline constexpr std::uint32_t kMaxBridgedMovie = 256u << 20;
// The labels that the bridge's address carries, at most.
inline constexpr std::size_t kMaxLabelText = 16 * 1024;

// The names of the bridge and of a helper among the player's files.
inline constexpr char kBridgeMovieName[] = "corvane-bridge.swf";
std::string HelperMovieName(int swfVersion);  // "corvane-helper6.swf"
// The helper's version for a movie of `swfVersion`.
int HelperVersionFor(int swfVersion);

// `movie` with the loads first in its first frame and the checks above, as
// an uncompressed ("FWS") file of the same version; nothing when it is to
// be served as it is.
std::optional<std::string> AddMovieBridge(std::string_view movie);

}  // namespace web
