#include "platform/gtk/gtk_page_scheme.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gtk/gtk_conditional_comment_stream.h"
#include "platform/gtk/gtk_content_type.h"
#include "platform/gtk/gtk_file_part_stream.h"
#include "platform/gtk/gtk_flash.h"
#include "platform/gtk/gtk_offline.h"
#include "platform/web/byte_range.h"

namespace gtk_backend {
namespace {

constexpr char kSiteKey[] = "corvane-package-site";
constexpr char kRuffleHost[] = "player";

// A response's body: the stream that WebKit reads it from, and its length
// (-1 when unknown).
struct Body {
  GInputStream* stream = nullptr;
  gint64 length = -1;
};

Body EmptyBody() { return Body{g_memory_input_stream_new(), 0}; }

struct Reply {
  guint status = 200;
  const char* reason = "OK";
  const char* contentType = "text/plain";
  bool sharedWithEveryOrigin = false;
  bool servedInParts = false;  // a "Range" request is answered
  std::string contentRange;    // empty: none
  std::string policy;          // Content-Security-Policy
};

// Answers `request` with `body`, which it takes.
void Respond(WebKitURISchemeRequest* request, Body body, const Reply& reply) {
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(body.stream, body.length);
  webkit_uri_scheme_response_set_status(response, reply.status, reply.reason);
  webkit_uri_scheme_response_set_content_type(response, reply.contentType);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // The headers replace the response's own content type and length, which
  // media players read before they play.
  soup_message_headers_set_content_type(headers, reply.contentType, nullptr);
  if (body.length >= 0) soup_message_headers_set_content_length(headers, body.length);
  if (reply.servedInParts) soup_message_headers_append(headers, "Accept-Ranges", "bytes");
  if (!reply.contentRange.empty()) soup_message_headers_append(headers, "Content-Range", reply.contentRange.c_str());
  if (reply.sharedWithEveryOrigin) soup_message_headers_append(headers, "Access-Control-Allow-Origin", "*");
  soup_message_headers_append(headers, "Content-Security-Policy", reply.policy.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(body.stream);
}

// The request's "Range" header; empty when it has none. Several of them
// come as one list, which asks for no single range.
std::string RangeHeaderOf(WebKitURISchemeRequest* request) {
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* list = headers != nullptr ? soup_message_headers_get_list(headers, "Range") : nullptr;
  return list != nullptr ? list : "";
}

// Serves `file`, typed by its name, whole or the part that the request
// asks for; 404 Not Found when there is none.
void RespondWithFile(WebKitURISchemeRequest* request, std::optional<ServedFile> file, Reply reply) {
  if (!file) {
    reply.status = 404;
    reply.reason = "Not Found";
    Respond(request, EmptyBody(), reply);
    return;
  }
  reply.contentType = ContentTypeOf(file->Name());
  const auto size = static_cast<std::uint64_t>(file->Size());
  // Pages were written for the original's engine, which read their
  // conditional comments. A rewritten page has a length of its own, known
  // only at its end, and no part of it can be told by the file's offsets:
  // it is always sent whole.
  if (std::string_view(reply.contentType) == "text/html") {
    Respond(request, Body{NewConditionalCommentStream(NewFilePartStream(file->TakeDescriptor(), 0, size)), -1}, reply);
    return;
  }
  reply.servedInParts = true;
  const web::ByteRange range = web::SelectByteRange(RangeHeaderOf(request), size);
  switch (range.kind) {
    case web::ByteRange::Kind::kWhole:
      Respond(request, Body{NewFilePartStream(file->TakeDescriptor(), 0, size), file->Size()}, reply);
      return;
    case web::ByteRange::Kind::kPart:
      reply.status = 206;
      reply.reason = "Partial Content";
      reply.contentRange = web::ContentRange(range, size);
      Respond(request,
              Body{NewFilePartStream(file->TakeDescriptor(), range.first, range.Length()),
                   static_cast<gint64>(range.Length())},
              reply);
      return;
    case web::ByteRange::Kind::kUnsatisfiable:
      reply.status = 416;
      reply.reason = "Range Not Satisfiable";
      reply.contentRange = web::ContentRange(range, size);
      Respond(request, EmptyBody(), reply);
      return;
  }
}

// The headers every response to the view's requests carries.
Reply ReplyFor(const PackageSite* site) {
  Reply reply;
  reply.policy = ContentSecurityPolicy(site != nullptr ? site->Origin() : std::string());
  return reply;
}

void ServePackageFile(WebKitURISchemeRequest* request, gpointer) {
  const PackageSite* site = PackageSiteOf(webkit_uri_scheme_request_get_web_view(request));
  RespondWithFile(request, site != nullptr ? site->FileFor(webkit_uri_scheme_request_get_uri(request)) : std::nullopt,
                  ReplyFor(site));
}

// The player's files are public: any origin may read them.
void ServeRuffleFile(WebKitURISchemeRequest* request, gpointer) {
  Reply reply = ReplyFor(PackageSiteOf(webkit_uri_scheme_request_get_web_view(request)));
  reply.sharedWithEveryOrigin = true;
  const std::optional<std::string>& folder = RuffleDirectory();
  const std::optional<SchemeUri> parts = SplitSchemeUri(webkit_uri_scheme_request_get_uri(request), kRuffleScheme);
  std::optional<std::string> name;
  if (folder && parts && parts->host == kRuffleHost) name = RequestedFileName(parts->path);
  RespondWithFile(request, name && (*name)[0] != '.' ? OpenRegularFile(*folder + "/", *name) : std::nullopt,
                  std::move(reply));
}

void RegisterScheme(WebKitWebContext* context, const char* scheme, WebKitURISchemeRequestCallback serve) {
  webkit_web_context_register_uri_scheme(context, scheme, serve, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // Pages fetch their own files and the player's; both count as secure, as
  // the file pages they stand in for did.
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
}

}  // namespace

void RegisterPageSchemes(WebKitWebContext* context) {
  RegisterScheme(context, kPackageScheme, ServePackageFile);
  if (RuffleDirectory()) RegisterScheme(context, kRuffleScheme, ServeRuffleFile);
}

void SetPackageSite(WebKitWebView* view, std::unique_ptr<PackageSite> site) {
  g_object_set_data_full(G_OBJECT(view), kSiteKey, site.release(),
                         [](gpointer data) { delete static_cast<PackageSite*>(data); });
}

PackageSite* PackageSiteOf(WebKitWebView* view) {
  return view != nullptr ? static_cast<PackageSite*>(g_object_get_data(G_OBJECT(view), kSiteKey)) : nullptr;
}

}  // namespace gtk_backend
