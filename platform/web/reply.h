#pragma once
// The reply to a request for a file of one of our sites, as a web server
// gives it: its status, its headers and which bytes of the file it sends.
// Files are sent with their length, and in parts: a request for one range
// of bytes gets that part (byte_range.h). A page is rewritten as it is sent
// (its conditional comments and scripts), and so may be a script of the
// package, so they come whole, of a length told by their end; so does a
// MIDI file, which is sent as the sound it makes (a WAV file), since the
// web engine plays no MIDI, and a package's movie, which comes with the
// Flash control's bridge (movie_bridge.h). A request for no file gets 404
// Not Found.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace web {

struct Header {
  std::string name;
  std::string value;
};

struct Reply {
  // What the reply's body is.
  enum class Body {
    kEmpty,            // no bytes
    kFilePart,         // `length` bytes of the file from `offset` on, as they are
    kRewrittenPage,    // the whole file, its conditional comments and scripts resolved
    kRewrittenScript,  // the whole file, its conditional compilation resolved
    kMidiSound,        // the sound that the whole file, a MIDI file, makes
    kBridgedMovie,     // the whole file, with the bridge's loads where it takes them (AddMovieBridge)
  };

  int status = 200;
  const char* reason = "OK";
  const char* contentType = "text/plain";
  Body body = Body::kEmpty;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
  // Every header, in the order they are sent: Content-Type, then
  // Content-Length where the length is known ahead.
  std::vector<Header> headers;

  // The body's length, when it is known ahead.
  std::optional<std::uint64_t> BodyLength() const {
    if (body == Body::kRewrittenPage || body == Body::kRewrittenScript || body == Body::kMidiSound ||
        body == Body::kBridgedMovie) {
      return std::nullopt;
    }
    return body == Body::kEmpty ? 0 : length;
  }
};

// What every reply to a view's requests carries.
struct ReplyPolicy {
  std::string contentSecurityPolicy;
  // Any origin may read the file (the player's files).
  bool sharedWithEveryOrigin = false;
  // JavaScript files are compiled as the original's engine compiled them
  // (the package's), so they too come whole.
  bool compilesScripts = false;
  // Movies come with the bridge (the package's, not the player's own).
  bool bridgedMovies = false;
};

// A file that a request asks for: its name in its folder, which tells its
// type, and its size.
struct RequestedFile {
  std::string_view name;
  std::uint64_t size = 0;
};

// The reply to a request for `file` (nothing: the request asks for no file
// that is served) whose "Range" header is `range` (empty when it has none).
Reply ReplyToRequest(const std::optional<RequestedFile>& file, std::string_view range, const ReplyPolicy& policy);

}  // namespace web
