#include "platform/gtk/gtk_navigation_policy.h"

#include <string>

#include "platform/gtk/gtk_page_scheme.h"
#include "platform/gtk/gtk_user_acts.h"
#include "platform/web/navigation_policy.h"

namespace gtk_backend {
namespace {

// Set on a view once its package's page has loaded.
constexpr char kPageLoadedKey[] = "corvane-page-loaded";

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

// The navigation as the policy judges it.
web::Navigation NavigationOf(WebKitWebView* view, WebKitNavigationAction* action, const char* uri, bool newWindow) {
  const WebKitNavigationType kind = webkit_navigation_action_get_navigation_type(action);
  web::Navigation navigation;
  navigation.uri = uri != nullptr ? uri : "";
  navigation.newWindow = newWindow;
  navigation.userGesture = webkit_navigation_action_is_user_gesture(action) != FALSE;
  navigation.formSubmission =
      kind == WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED || kind == WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED;
  // The engine gives a mouse button only for its own event, never for a
  // click that a script made.
  navigation.clickedLink =
      kind == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED && webkit_navigation_action_get_mouse_button(action) != 0;
  navigation.pageLoaded = g_object_get_data(G_OBJECT(view), kPageLoadedKey) != nullptr;
  return navigation;
}

// What the policy hands to the desktop goes there only on the user's act
// for it, and only as much of it as the user's program should take.
void HandOverOnUsersAct(WebKitWebView* view, const web::Navigation& navigation) {
  if (!UserActs().TakeHandoff(navigation, web::UserActs::Clock::now())) return;
  HandToDesktop(view, web::DesktopUri(navigation.uri).c_str());
}

void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_COMMITTED) return;
  const web::PackageSite* site = PackageSiteOf(view);
  const char* uri = webkit_web_view_get_uri(view);
  if (site != nullptr && uri != nullptr && site->Contains(uri)) {
    g_object_set_data(G_OBJECT(view), kPageLoadedKey, GINT_TO_POINTER(1));
  }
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
  const web::Navigation navigation =
      NavigationOf(view, action, uri, type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION);
  switch (site != nullptr ? web::JudgeNavigation(*site, navigation) : web::NavigationVerdict::kRefuse) {
    case web::NavigationVerdict::kFollow:
      webkit_policy_decision_use(decision);
      break;
    case web::NavigationVerdict::kHandToDesktop:
      webkit_policy_decision_ignore(decision);
      HandOverOnUsersAct(view, navigation);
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
  const web::Navigation navigation = NavigationOf(view, action, uri, true);
  if (site != nullptr && web::JudgeNavigation(*site, navigation) == web::NavigationVerdict::kHandToDesktop) {
    HandOverOnUsersAct(view, navigation);
  }
  return nullptr;
}

void OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) { webkit_download_cancel(download); }

}  // namespace

void KeepInsidePackage(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(OnDecidePolicy), nullptr);
  g_signal_connect(view, "create", G_CALLBACK(OnCreate), nullptr);
  g_signal_connect(view, "load-changed", G_CALLBACK(OnLoadChanged), nullptr);
}

void ForgetPackagePage(WebKitWebView* view) { g_object_set_data(G_OBJECT(view), kPageLoadedKey, nullptr); }

void RefuseDownloads(WebKitWebContext* context) {
  g_signal_connect(context, "download-started", G_CALLBACK(OnDownloadStarted), nullptr);
}

}  // namespace gtk_backend
