#include "platform/gtk/gtk_page_scheme.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/gtk/gtk_conditional_comment_stream.h"
#include "platform/gtk/gtk_content_type.h"
#include "platform/gtk/gtk_flash.h"
#include "platform/gtk/gtk_offline.h"
#include <gio/gunixinputstream.h>

namespace gtk_backend {
namespace {

constexpr char kSiteKey[] = "corvane-package-site";
constexpr char kRuffleHost[] = "player";

// The one place where a response's body is made from a served file: the
// stream that WebKit reads it from, and its length (-1 when unknown).
struct Body {
  GInputStream* stream = nullptr;
  gint64 length = -1;
};
Body MakeBody(ServedFile file, const char* contentType) {
  const gint64 length = file.Size();
  GInputStream* stream = g_unix_input_stream_new(file.TakeDescriptor(), TRUE);
  // Pages were written for the original's engine, which read their
  // conditional comments; a rewritten page has a length of its own.
  if (std::string_view(contentType) == "text/html") return Body{NewConditionalCommentStream(stream), -1};
  return Body{stream, length};
}

struct Reply {
  guint status = 200;
  const char* reason = "OK";
  const char* contentType = "text/plain";
  bool sharedWithEveryOrigin = false;
  std::string policy;  // Content-Security-Policy
};

// Answers `request` with `body`, which it takes.
void Respond(WebKitURISchemeRequest* request, Body body, const Reply& reply) {
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(body.stream, body.length);
  webkit_uri_scheme_response_set_status(response, reply.status, reply.reason);
  webkit_uri_scheme_response_set_content_type(response, reply.contentType);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // The headers replace the response's own content type.
  soup_message_headers_set_content_type(headers, reply.contentType, nullptr);
  if (reply.sharedWithEveryOrigin) soup_message_headers_append(headers, "Access-Control-Allow-Origin", "*");
  soup_message_headers_append(headers, "Content-Security-Policy", reply.policy.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(body.stream);
}

// Serves `file`, typed by its name; 404 Not Found when there is none.
void RespondWithFile(WebKitURISchemeRequest* request, std::optional<ServedFile> file, Reply reply) {
  if (!file) {
    reply.status = 404;
    reply.reason = "Not Found";
    Respond(request, Body{g_memory_input_stream_new(), 0}, reply);
    return;
  }
  reply.contentType = ContentTypeOf(file->Name());
  Respond(request, MakeBody(std::move(*file), reply.contentType), reply);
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
