#include "platform/gtk/gtk_navigation_policy.h"

#include "platform/gtk/gtk_page_scheme.h"
#include "platform/web/navigation_policy.h"

namespace gtk_backend {
namespace {

// The desktop's program for the URI's scheme opens it, as
// gtk_show_uri_on_window() does outside a sandbox (which also loses a
// string of its own at each call). Without such a program the link does
// nothing, as on a desktop without a browser.
void HandToDesktop(WebKitWebView* view, const char* uri) {
  GdkAppLaunchContext* context = gdk_display_get_app_launch_context(gtk_widget_get_display(GTK_WIDGET(view)));
  gdk_app_launch_context_set_timestamp(context, GDK_CURRENT_TIME);
  g_app_info_launch_default_for_uri(uri, G_APP_LAUNCH_CONTEXT(context), nullptr);
  g_object_unref(context);
}

// The response's "Content-Disposition" header; empty when it has none.
const char* DispositionOf(WebKitURIResponse* response) {
  SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
  const char* disposition = headers != nullptr ? soup_message_headers_get_one(headers, "Content-Disposition") : nullptr;
  return disposition != nullptr ? disposition : "";
}

gboolean OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    if (web::MayShowResponse(webkit_response_policy_decision_is_mime_type_supported(response) != FALSE,
                             DispositionOf(webkit_response_policy_decision_get_response(response)))) {
      webkit_policy_decision_use(decision);
    } else {
      webkit_policy_decision_ignore(decision);
    }
    return TRUE;
  }
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const web::PackageSite* site = PackageSiteOf(view);
  const WebKitNavigationType kind = webkit_navigation_action_get_navigation_type(action);
  const web::Navigation navigation{
      uri != nullptr ? uri : "", type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION,
      webkit_navigation_action_is_user_gesture(action) != FALSE,
      kind == WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED || kind == WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED};
  switch (site != nullptr ? web::JudgeNavigation(*site, navigation) : web::NavigationVerdict::kRefuse) {
    case web::NavigationVerdict::kFollow:
      webkit_policy_decision_use(decision);
      break;
    case web::NavigationVerdict::kHandToDesktop:
      webkit_policy_decision_ignore(decision);
      HandToDesktop(view, uri);
      break;
    case web::NavigationVerdict::kRefuse:
      webkit_policy_decision_ignore(decision);
      break;
  }
  return TRUE;
}

// A window.open() comes here directly. No page gets a view of its own; what
// goes to the desktop is as for a new window from a link.
GtkWidget* OnCreate(WebKitWebView* view, WebKitNavigationAction* action, gpointer) {
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const web::PackageSite* site = PackageSiteOf(view);
  const web::Navigation navigation{uri != nullptr ? uri : "", true,
                                   webkit_navigation_action_is_user_gesture(action) != FALSE};
  if (site != nullptr && web::JudgeNavigation(*site, navigation) == web::NavigationVerdict::kHandToDesktop)
    HandToDesktop(view, uri);
  return nullptr;
}

void OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) { webkit_download_cancel(download); }

}  // namespace

void KeepInsidePackage(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(OnDecidePolicy), nullptr);
  g_signal_connect(view, "create", G_CALLBACK(OnCreate), nullptr);
}

void RefuseDownloads(WebKitWebContext* context) {
  g_signal_connect(context, "download-started", G_CALLBACK(OnDownloadStarted), nullptr);
}

}  // namespace gtk_backend
