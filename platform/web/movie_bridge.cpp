#include "platform/web/movie_bridge.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

#include "platform/web/player_site.h"
#include "tools/swf/swf_movie.h"

namespace web {
namespace {

constexpr std::size_t kHeaderSize = 8;          // signature, version, file length
constexpr std::uint32_t kActionScript3 = 0x08;  // a FileAttributes flag

std::uint32_t Le32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// The body after the header of a "CWS" file, inflated; at most
// kMaxBridgedMovie bytes. The header's length is only a hint for the first
// buffer, which a small file cannot make large: the inflater decides. A
// stream that does not come to its end (cut short, garbled, too large)
// gives nothing: such a movie is served as it is, to fare with the player
// as it would.
std::optional<std::string> Inflated(std::string_view movie) {
  const std::uint32_t declared = Le32(movie, 4);
  const std::size_t hint = declared > kHeaderSize ? declared - kHeaderSize : 0;
  constexpr std::size_t kFirstAtLeast = 4096;
  std::string body(std::max(kFirstAtLeast, std::min({hint, 8 * movie.size(), std::size_t{kMaxBridgedMovie}})), '\0');
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(movie.data() + kHeaderSize));
  z.avail_in = static_cast<uInt>(movie.size() - kHeaderSize);
  std::size_t produced = 0;
  int status = Z_OK;
  while (status == Z_OK) {
    if (produced == body.size()) {
      if (body.size() >= kMaxBridgedMovie) break;
      body.resize(std::min<std::size_t>(2 * body.size(), kMaxBridgedMovie));
    }
    z.next_out = reinterpret_cast<Bytef*>(body.data() + produced);
    z.avail_out = static_cast<uInt>(body.size() - produced);
    status = inflate(&z, Z_NO_FLUSH);
    produced = body.size() - z.avail_out;
    // No progress for want of room is not an end: there is room again above.
    if (status == Z_BUF_ERROR && z.avail_out == 0) status = Z_OK;
  }
  inflateEnd(&z);
  if (status != Z_STREAM_END) return std::nullopt;
  body.resize(produced);
  return body;
}

struct Tag {
  std::uint16_t code = 0;
  std::size_t start = 0;  // of its header
  std::size_t body = 0;   // of its body
  std::size_t end = 0;    // after its body
};

// The tag at `at`; nothing when its header or body runs past the end.
std::optional<Tag> ReadTag(std::string_view body, std::size_t at) {
  if (body.size() - at < 2) return std::nullopt;
  const unsigned header = static_cast<unsigned char>(body[at]) | static_cast<unsigned char>(body[at + 1]) << 8;
  std::size_t length = header & 0x3F;
  std::size_t headerSize = 2;
  if (length == 0x3F) {
    if (body.size() - at < 6) return std::nullopt;
    length = Le32(body, at + 2);
    headerSize = 6;
  }
  if (length > body.size() - at - headerSize) return std::nullopt;
  return Tag{static_cast<std::uint16_t>(header >> 6), at, at + headerSize, at + headerSize + length};
}

// What the walk of the movie's own timeline finds.
struct Timeline {
  std::size_t firstFrameAt = 0;            // where the first frame's actions start
  std::optional<std::size_t> lastFrameAt;  // and the last frame's, when the walk reached the End tag
  bool lastIsFirst = false;
  std::vector<std::pair<int, std::string>> labels;  // frame (from 0), label
};

// Where a frame's own actions start: before its first DoAction, else before
// its ShowFrame.
bool StartsActions(std::uint16_t code) { return code == swf::kTagDoAction || code == swf::kTagShowFrame; }

// The timeline of `body` from `first` on; nothing when its first frame
// cannot be walked to its end, or the movie is ActionScript 3's.
std::optional<Timeline> Walk(std::string_view body, std::size_t first) {
  Timeline timeline;
  std::optional<std::size_t> firstAt;
  std::optional<std::size_t> frameActionsAt;  // of the frame being walked
  std::optional<std::size_t> previousFrameAt;
  int frame = 0;
  for (std::size_t at = first; at < body.size();) {
    const std::optional<Tag> tag = ReadTag(body, at);
    if (!tag) break;
    if (tag->code == swf::kTagFileAttributes && tag->end - tag->body >= 4 &&
        (Le32(body, tag->body) & kActionScript3) != 0)
      return std::nullopt;
    if (tag->code == swf::kTagFrameLabel) {
      const std::string_view text = body.substr(tag->body, tag->end - tag->body);
      timeline.labels.emplace_back(frame, std::string(text.substr(0, text.find('\0'))));
    }
    if (!frameActionsAt && StartsActions(tag->code)) frameActionsAt = tag->start;
    if (tag->code == swf::kTagShowFrame) {
      if (frame == 0) firstAt = frameActionsAt;
      previousFrameAt = frameActionsAt;
      frameActionsAt.reset();
      ++frame;
    }
    if (tag->code == swf::kTagEnd) {
      if (!firstAt) firstAt = frameActionsAt;  // a first frame that the End tag ends
      timeline.lastFrameAt = previousFrameAt;
      break;
    }
    at = tag->end;
  }
  if (!firstAt) return std::nullopt;
  timeline.firstFrameAt = *firstAt;
  timeline.lastIsFirst = timeline.lastFrameAt == firstAt;
  return timeline;
}

// Letters, digits and "-._~" as they are, every other byte as %XX.
std::string UrlEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
        std::string_view("-._~").find(c) != std::string_view::npos) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

// "frame:label,frame:label", each label encoded, no longer than
// kMaxLabelText: the labels that fit.
std::string LabelText(const std::vector<std::pair<int, std::string>>& labels) {
  std::string text;
  for (const auto& [frame, label] : labels) {
    std::string entry = (text.empty() ? "" : ",") + std::to_string(frame) + ":" + UrlEncoded(label);
    if (text.size() + entry.size() > kMaxLabelText) break;
    text += entry;
  }
  return text;
}

swf::Actions LoadUnlessThere(const std::string& url, int level) {
  swf::Actions actions;
  const swf::Label there = actions.NewLabel();
  actions.GetVariable("_level" + std::to_string(level)).If(there).LoadMovieNum(url, level).Mark(there);
  return actions;
}

// Stops the timeline when `variable` is set; forgets it when `once`.
swf::Actions StopWhen(const char* variable, bool once, int version) {
  swf::Actions actions;
  const swf::Label go = actions.NewLabel();
  actions.GetVariable(variable).Not().If(go).Stop();
  if (once && version >= 5) actions.Push({variable}).Delete2().Pop();
  if (once && version < 5) actions.SetVariable(variable, "");
  actions.Mark(go);
  return actions;
}

std::string DoAction(const swf::Actions& actions) {
  return swf::TagBytes(swf::kTagDoAction, actions.Bytes() + std::string(1, '\0'));
}

}  // namespace

int HelperVersionFor(int swfVersion) { return std::clamp(swfVersion, kOldestHelperVersion, kNewestHelperVersion); }

std::string HelperMovieName(int swfVersion) {
  return "corvane-helper" + std::to_string(HelperVersionFor(swfVersion)) + ".swf";
}

std::optional<std::string> AddMovieBridge(std::string_view movie) {
  if (movie.size() <= kHeaderSize || movie.substr(1, 2) != "WS" || (movie[0] != 'F' && movie[0] != 'C'))
    return std::nullopt;
  const int version = static_cast<unsigned char>(movie[3]);
  std::optional<std::string> inflated;
  if (movie[0] == 'C') {
    inflated = Inflated(movie);
    if (!inflated) return std::nullopt;
  } else if (movie.size() - kHeaderSize > kMaxBridgedMovie) {
    return std::nullopt;
  }
  const std::string_view body = inflated ? std::string_view(*inflated) : movie.substr(kHeaderSize);

  // The stage's RECT (5 bits of field size, then four fields), the frame
  // rate and the frame count come before the first tag.
  if (body.empty()) return std::nullopt;
  const std::size_t rect = (5 + 4 * (static_cast<unsigned char>(body[0]) >> 3) + 7) / 8;
  if (body.size() < rect + 4) return std::nullopt;
  const std::optional<Timeline> timeline = Walk(body, rect + 4);
  if (!timeline) return std::nullopt;

  const std::string player = std::string(kPlayerOrigin) + "/";
  const std::string labels = LabelText(timeline->labels);
  swf::Actions first;
  first.Append(LoadUnlessThere(player + kBridgeMovieName + (labels.empty() ? "" : "?labels=" + UrlEncoded(labels)),
                               kBridgeLevel));
  first.Append(LoadUnlessThere(player + HelperMovieName(version), kHelperLevel));
  first.Append(StopWhen(kHoldAtFirstFrame, true, version));
  const swf::Actions last = StopWhen(kNoLoop, false, version);
  if (timeline->lastIsFirst) first.Append(last);

  // The actions go in at their places, the last frame's after the first's.
  std::string out = "FWS";
  out += movie[3];
  out.resize(kHeaderSize);  // the length, below
  out.append(body, 0, timeline->firstFrameAt);
  out += DoAction(first);
  if (timeline->lastFrameAt && !timeline->lastIsFirst) {
    out.append(body, timeline->firstFrameAt, *timeline->lastFrameAt - timeline->firstFrameAt);
    out += DoAction(last);
    out.append(body, *timeline->lastFrameAt, std::string_view::npos);
  } else {
    out.append(body, timeline->firstFrameAt, std::string_view::npos);
  }
  if (out.size() > 0xFFFFFFFFu) return std::nullopt;
  const auto length = static_cast<std::uint32_t>(out.size());
  for (int i = 0; i < 4; ++i) out[4 + static_cast<std::size_t>(i)] = static_cast<char>(length >> (8 * i));
  return out;
}

}  // namespace web
