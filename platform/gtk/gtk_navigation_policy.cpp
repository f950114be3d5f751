#include "platform/gtk/gtk_navigation_policy.h"

#include "platform/gtk/gtk_page_scheme.h"

namespace gtk_backend {
namespace {

bool HasScheme(std::string_view uri, std::string_view scheme) {
  return uri.size() > scheme.size() && uri[scheme.size()] == ':' &&
         g_ascii_strncasecmp(uri.data(), scheme.data(), scheme.size()) == 0;
}

bool IsForDesktop(std::string_view uri) {
  return HasScheme(uri, "http") || HasScheme(uri, "https") || HasScheme(uri, "mailto");
}

// A frame's first document, which is of its parent's origin.
bool IsEmptyDocument(std::string_view uri) { return uri == "about:blank" || uri == "about:srcdoc"; }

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

bool IsAttachment(WebKitURIResponse* response) {
  SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
  const char* disposition = headers != nullptr ? soup_message_headers_get_one(headers, "Content-Disposition") : nullptr;
  return disposition != nullptr && g_ascii_strncasecmp(disposition, "attachment", 10) == 0;
}

gboolean OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    if (!webkit_response_policy_decision_is_mime_type_supported(response) ||
        IsAttachment(webkit_response_policy_decision_get_response(response))) {
      webkit_policy_decision_ignore(decision);
    } else {
      webkit_policy_decision_use(decision);
    }
    return TRUE;
  }
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const PackageSite* site = PackageSiteOf(view);
  const WebKitNavigationType kind = webkit_navigation_action_get_navigation_type(action);
  const Navigation navigation{
      uri != nullptr ? uri : "", type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION,
      webkit_navigation_action_is_user_gesture(action) != FALSE,
      kind == WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED || kind == WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED};
  switch (site != nullptr ? JudgeNavigation(*site, navigation) : NavigationVerdict::kRefuse) {
    case NavigationVerdict::kFollow:
      webkit_policy_decision_use(decision);
      break;
    case NavigationVerdict::kHandToDesktop:
      webkit_policy_decision_ignore(decision);
      HandToDesktop(view, uri);
      break;
    case NavigationVerdict::kRefuse:
      webkit_policy_decision_ignore(decision);
      break;
  }
  return TRUE;
}

// A window.open() comes here directly. No page gets a view of its own; what
// goes to the desktop is as for a new window from a link.
GtkWidget* OnCreate(WebKitWebView* view, WebKitNavigationAction* action, gpointer) {
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const PackageSite* site = PackageSiteOf(view);
  Navigation navigation{uri != nullptr ? uri : "", true, webkit_navigation_action_is_user_gesture(action) != FALSE};
  if (site != nullptr && JudgeNavigation(*site, navigation) == NavigationVerdict::kHandToDesktop)
    HandToDesktop(view, uri);
  return nullptr;
}

void OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) { webkit_download_cancel(download); }

}  // namespace

NavigationVerdict JudgeNavigation(const PackageSite& site, const Navigation& navigation) {
  if (navigation.newWindow) {
    return navigation.userGesture && IsForDesktop(navigation.uri) ? NavigationVerdict::kHandToDesktop
                                                                  : NavigationVerdict::kRefuse;
  }
  if (site.Contains(navigation.uri) || IsEmptyDocument(navigation.uri)) return NavigationVerdict::kFollow;
  if (navigation.userGesture && !navigation.formSubmission && IsForDesktop(navigation.uri)) {
    return NavigationVerdict::kHandToDesktop;
  }
  return NavigationVerdict::kRefuse;
}

void KeepInsidePackage(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(OnDecidePolicy), nullptr);
  g_signal_connect(view, "create", G_CALLBACK(OnCreate), nullptr);
}

void RefuseDownloads(WebKitWebContext* context) {
  g_signal_connect(context, "download-started", G_CALLBACK(OnDownloadStarted), nullptr);
}

}  // namespace gtk_backend
