#include "platform/web/reply.h"

#include "platform/web/byte_range.h"
#include "platform/web/content_type.h"
#include "platform/web/movie_bridge.h"

namespace web {
namespace {

// The headers of `reply` as it now stands, with those of the policy.
void AddHeaders(Reply& reply, bool servedInParts, const std::string& contentRange, const ReplyPolicy& policy) {
  reply.headers.push_back({"Content-Type", reply.contentType});
  if (const std::optional<std::uint64_t> length = reply.BodyLength()) {
    reply.headers.push_back({"Content-Length", std::to_string(*length)});
  }
  if (servedInParts) reply.headers.push_back({"Accept-Ranges", "bytes"});
  if (!contentRange.empty()) reply.headers.push_back({"Content-Range", contentRange});
  if (policy.sharedWithEveryOrigin) reply.headers.push_back({"Access-Control-Allow-Origin", "*"});
  reply.headers.push_back({"Content-Security-Policy", policy.contentSecurityPolicy});
}

// The whole file as `body`, of a length told by its end.
Reply WholeFile(Reply& reply, Reply::Body body, std::uint64_t size, const ReplyPolicy& policy) {
  reply.body = body;
  reply.length = size;
  AddHeaders(reply, false, {}, policy);
  return reply;
}

}  // namespace

Reply ReplyToRequest(const std::optional<RequestedFile>& file, std::string_view range, const ReplyPolicy& policy) {
  Reply reply;
  if (!file) {
    reply.status = 404;
    reply.reason = "Not Found";
    AddHeaders(reply, false, {}, policy);
    return reply;
  }
  reply.contentType = ContentTypeOf(file->name);
  // Pages were written for the original's engine, which read their
  // conditional comments and ran their VBScript, and their scripts for its
  // conditional compilation. A rewritten file has a length of its own,
  // known only at its end, and no part of it can be told by the file's
  // offsets: it is always sent whole.
  const std::string_view type = reply.contentType;
  if (type == "text/html" || (type == "text/javascript" && policy.compilesScripts)) {
    return WholeFile(reply, type == "text/html" ? Reply::Body::kRewrittenPage : Reply::Body::kRewrittenScript,
                     file->size, policy);
  }
  // The web engine plays no MIDI: it gets the sound the file makes, known
  // only once it is made.
  if (type == "audio/midi") {
    reply.contentType = "audio/wav";
    return WholeFile(reply, Reply::Body::kMidiSound, file->size, policy);
  }
  // A movie with its bridge is as long as what is added to it, and the
  // player reads it whole; one too large to be read whole is sent as it is.
  if (policy.bridgedMovies && type == kMovieType && file->size <= kMaxBridgedMovie) {
    return WholeFile(reply, Reply::Body::kBridgedMovie, file->size, policy);
  }
  const ByteRange part = SelectByteRange(range, file->size);
  std::string contentRange;
  switch (part.kind) {
    case ByteRange::Kind::kWhole:
      reply.body = Reply::Body::kFilePart;
      reply.length = file->size;
      break;
    case ByteRange::Kind::kPart:
      reply.status = 206;
      reply.reason = "Partial Content";
      reply.body = Reply::Body::kFilePart;
      reply.offset = part.first;
      reply.length = part.Length();
      contentRange = ContentRange(part, file->size);
      break;
    case ByteRange::Kind::kUnsatisfiable:
      reply.status = 416;
      reply.reason = "Range Not Satisfiable";
      contentRange = ContentRange(part, file->size);
      break;
  }
  AddHeaders(reply, true, contentRange, policy);
  return reply;
}

}  // namespace web
