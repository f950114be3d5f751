#include "platform/gtk/gtk_page_scheme.h"

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "platform/gtk/gtk_bridged_movie_stream.h"
#include "platform/gtk/gtk_conditional_comment_stream.h"
#include "platform/gtk/gtk_file_part_stream.h"
#include "platform/gtk/gtk_flash.h"
#include "platform/gtk/gtk_midi_sound.h"
#include "platform/web/network_walls.h"
#include "platform/web/player_site.h"
#include "platform/web/reply.h"

namespace gtk_backend {
namespace {

constexpr char kSiteKey[] = "corvane-package-site";

// The request's "Range" header; empty when it has none. Several of them
// come as one list, which asks for no single range.
std::string RangeHeaderOf(WebKitURISchemeRequest* request) {
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* list = headers != nullptr ? soup_message_headers_get_list(headers, "Range") : nullptr;
  return list != nullptr ? list : "";
}

// The stream of the reply's body; it takes the file's descriptor.
GInputStream* BodyStream(const web::Reply& reply, std::optional<web::ServedFile>& file) {
  switch (reply.body) {
    case web::Reply::Body::kEmpty:
      break;
    case web::Reply::Body::kFilePart:
      return NewFilePartStream(file->file.TakeDescriptor(), reply.offset, reply.length);
    case web::Reply::Body::kRewrittenPage:
      return NewConditionalCommentStream(NewFilePartStream(file->file.TakeDescriptor(), 0, reply.length));
    case web::Reply::Body::kRewrittenScript:
      return NewConditionalCompilationStream(NewFilePartStream(file->file.TakeDescriptor(), 0, reply.length));
    case web::Reply::Body::kMidiSound:
      break;  // made on a thread of its own
    case web::Reply::Body::kBridgedMovie:
      return NewBridgedMovieStream(NewFilePartStream(file->file.TakeDescriptor(), 0, reply.length));
  }
  return g_memory_input_stream_new();
}

}  // namespace

void FinishRequest(WebKitURISchemeRequest* request, const web::Reply& reply, GInputStream* stream,
                   std::optional<std::uint64_t> length) {
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, length ? static_cast<gint64>(*length) : -1);
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(reply.status), reply.reason);
  webkit_uri_scheme_response_set_content_type(response, reply.contentType);
  // The headers replace the response's own content type and length, which
  // media players read before they play.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const web::Header& header : reply.headers) {
    soup_message_headers_append(headers, header.name.c_str(), header.value.c_str());
  }
  if (length && !reply.BodyLength())
    soup_message_headers_append(headers, "Content-Length", std::to_string(*length).c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
}

namespace {

// Answers `request` with `file` (nothing: the request asks for no file) as
// the sites reply to it.
void Respond(WebKitURISchemeRequest* request, std::optional<web::ServedFile> file, const web::ReplyPolicy& policy) {
  std::optional<web::RequestedFile> requested;
  if (file) requested = web::RequestedFile{file->name, file->file.Length()};
  const web::Reply reply = web::ReplyToRequest(requested, RangeHeaderOf(request), policy);
  if (reply.body == web::Reply::Body::kMidiSound) {
    RespondWithMidiSound(request, reply, std::move(file->file));
    return;
  }
  GInputStream* stream = BodyStream(reply, file);
  FinishRequest(request, reply, stream, reply.BodyLength());
  g_object_unref(stream);
}

// What every response to the view's requests carries.
web::ReplyPolicy PolicyFor(const web::PackageSite* site) {
  return {web::ContentSecurityPolicy(site != nullptr ? site->Origin() : std::string()), false, false};
}

// Whether the request waits for its file, which is still being written: it
// is served again once the file is whole (or will not come), when the view
// may have gone meanwhile.
bool WaitForFile(WebKitURISchemeRequest* request, const web::PackageSite& site);

// The package's scripts are compiled as the original's engine compiled them,
// and its movies come with the Flash control's bridge, when the player that
// the bridge is for is there.
void ServePackageFile(WebKitURISchemeRequest* request, gpointer) {
  const web::PackageSite* site = PackageSiteOf(webkit_uri_scheme_request_get_web_view(request));
  if (site != nullptr && WaitForFile(request, *site)) return;
  web::ReplyPolicy policy = PolicyFor(site);
  policy.compilesScripts = true;
  policy.bridgedMovies = RuffleDirectory().has_value();
  Respond(request, site != nullptr ? site->FileFor(webkit_uri_scheme_request_get_uri(request)) : std::nullopt, policy);
}

bool WaitForFile(WebKitURISchemeRequest* request, const web::PackageSite& site) {
  try {
    // Let go with the wait, called or not (a view's site can go first).
    const std::shared_ptr<WebKitURISchemeRequest> held(static_cast<WebKitURISchemeRequest*>(g_object_ref(request)),
                                                       [](WebKitURISchemeRequest* r) { g_object_unref(r); });
    return site.AnswerLater(webkit_uri_scheme_request_get_uri(request),
                            [held] { ServePackageFile(held.get(), nullptr); });
  } catch (const std::bad_alloc&) {
    return false;  // answered now, as the folder is
  }
}

// The player's files are public: any origin may read them.
void ServePlayerFile(WebKitURISchemeRequest* request, gpointer) {
  web::ReplyPolicy policy = PolicyFor(PackageSiteOf(webkit_uri_scheme_request_get_web_view(request)));
  policy.sharedWithEveryOrigin = true;
  const std::optional<std::string>& folder = RuffleDirectory();
  Respond(request, folder ? web::PlayerFileFor(*folder, webkit_uri_scheme_request_get_uri(request)) : std::nullopt,
          policy);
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
  RegisterScheme(context, web::kPackageScheme, ServePackageFile);
  if (RuffleDirectory()) RegisterScheme(context, web::kPlayerScheme, ServePlayerFile);
}

void SetPackageSite(WebKitWebView* view, std::unique_ptr<web::PackageSite> site) {
  g_object_set_data_full(G_OBJECT(view), kSiteKey, site.release(),
                         [](gpointer data) { delete static_cast<web::PackageSite*>(data); });
}

web::PackageSite* PackageSiteOf(WebKitWebView* view) {
  return view != nullptr ? static_cast<web::PackageSite*>(g_object_get_data(G_OBJECT(view), kSiteKey)) : nullptr;
}

}  // namespace gtk_backend
