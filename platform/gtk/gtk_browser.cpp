#include "platform/gtk/gtk_browser.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/browser_control.h"
#include "platform/com/class_registry.h"
#include "platform/com/guarded.h"
#include "platform/content_flash_version.h"
#include "platform/gtk/gtk_flash.h"
#include "platform/gtk/gtk_modal_dialog.h"
#include "platform/gtk/gtk_navigation_policy.h"
#include "platform/gtk/gtk_network_walls.h"
#include "platform/gtk/gtk_page_compat.h"
#include "platform/gtk/gtk_page_keys.h"
#include "platform/gtk/gtk_page_responsiveness.h"
#include "platform/gtk/gtk_page_scheme.h"
#include "platform/gtk/gtk_script_dialogs.h"
#include "platform/gtk/gtk_state.h"
#include "platform/gtk/gtk_user_acts.h"
#include "platform/os/text.h"
#include "platform/web/pages_flash_version.h"
// After the system's types: GLib's TRUE and FALSE are macros.
#include <webkit2/webkit2.h>

namespace gtk_backend {
namespace {

// The message handler that frame_load.js posts to.
constexpr char kFrameLoadHandler[] = "corvaneFrameLoad";
// The host window has no scroll-bar style.
constexpr char kNoScrollBarsSheet[] = "html { overflow: hidden !important; }";
// What a view made ahead shows until a browser has it.
constexpr char kEmptyDocument[] = "about:blank";
// More frames than this in one page are not reported.
constexpr std::size_t kMaxFrames = 64;

// The user's languages for pages (navigator.language); the C locale names
// none, and pages get English rather than a tag that is no language.
void SetPreferredLanguages(WebKitWebContext* context) {
  std::vector<std::string> names;
  for (const gchar* const* name = g_get_language_names(); *name != nullptr; ++name) {
    const std::string text = *name;
    if (text == "C" || text == "POSIX" || text.find_first_of(".@") != std::string::npos) continue;
    names.push_back(text);
  }
  if (names.empty()) names.push_back("en_US");
  std::vector<const gchar*> list;
  for (const std::string& name : names) list.push_back(name.c_str());
  list.push_back(nullptr);
  webkit_web_context_set_preferred_languages(context, list.data());
}

// One context for every web view: sandboxed, storing nothing.
WebKitWebContext* SharedContext() {
  static WebKitWebContext* context = [] {
    WebKitWebContext* made = webkit_web_context_new_ephemeral();
    webkit_web_context_set_sandbox_enabled(made, TRUE);
    webkit_web_context_set_cache_model(made, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    SetPreferredLanguages(made);
    RegisterPageSchemes(made);
    RefuseDownloads(made);
    return made;
  }();
  return context;
}

// The player's loader, read once; empty when it is not installed.
const std::string& RuffleScript() {
  static const std::string script = [] {
    std::string text;
    if (const std::optional<std::string>& folder = RuffleDirectory()) {
      gchar* path = g_build_filename(folder->c_str(), "ruffle.js", nullptr);
      gchar* contents = nullptr;
      if (g_file_get_contents(path, &contents, nullptr, nullptr)) {
        text = PlayerConfigScript() + "\n" + contents + "\n";
        g_free(contents);
      }
      g_free(path);
    }
    return text;
  }();
  return script;
}

// A script for every frame at document start; only in frames whose URL
// matches `allowList` (null-terminated) when one is given.
void AddScript(WebKitUserContentManager* manager, const char* source, const gchar* const* allowList = nullptr) {
  WebKitUserScript* script = webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allowList, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

// The scripts that pages are given, for the content of this run: the
// Flash version they are told of is known once the settings are read,
// after the view made ahead was made, which shows nothing that needs them.
void AddPageScripts(WebKitUserContentManager* manager) {
  AddScript(manager, FrameLoadScript().c_str());
  AddScript(manager, PageKeysScript().c_str());
  const int flashMajor =
      RuffleDirectory() ? web::PagesFlashMajor(kRuffleFlashMajor, browser::ContentFlashVersion()) : 0;
  // The idioms of the original's engine, for package pages only.
  const std::string packagePages = std::string(web::kPackageScheme) + "://*/*";
  const gchar* const packageOnly[] = {packagePages.c_str(), nullptr};
  AddScript(manager, IeCompatScript(flashMajor).c_str(), packageOnly);
  AddScript(manager, PackageMediaScript().c_str(), packageOnly);
  AddScript(manager, VbscriptRuntimeScript().c_str(), packageOnly);
  if (!RuffleScript().empty()) {
    AddScript(manager, RuffleScript().c_str());
    AddScript(manager, FlashControlScript(flashMajor).c_str());
  }
}

// A view of package pages without their scripts.
GtkWidget* NewWebView(WebKitUserContentManager* manager) {
  WebKitSettings* settings = webkit_settings_new();
  // Pages are drawn without the compositor: setting it up held a page's
  // first frame back by a tenth of a second (software GL under Xvfb), and
  // the movies keep their frame rate without it, on half the processor
  // time. A view is not handed to the compositor later on: a video that
  // played across the change went on unseen.
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  webkit_settings_set_enable_javascript(settings, TRUE);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  // The original's engine offered pages no full screen.
  webkit_settings_set_enable_fullscreen(settings, FALSE);
  TurnOffOwnConnections(settings);
  WebKitUserStyleSheet* sheet = webkit_user_style_sheet_new(kNoScrollBarsSheet, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                            WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
  webkit_user_content_manager_add_style_sheet(manager, sheet);
  webkit_user_style_sheet_unref(sheet);
  // The package is what the user opened: its sound plays from the start,
  // as it did in the original's engine and does in its movies.
  WebKitWebsitePolicies* policies =
      webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr);
  GtkWidget* view =
      GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", SharedContext(), "user-content-manager", manager,
                              "settings", settings, "website-policies", policies, nullptr));
  g_object_unref(policies);
  g_object_unref(settings);
  // The user's acts first: they note the questions that pages ask.
  HoldToUserActs(WEBKIT_WEB_VIEW(view));
  ServeModalDialogs(WEBKIT_WEB_VIEW(view));
  return view;
}

}  // namespace

GtkWidget* NewPackageWebView(WebKitUserContentManager* manager) {
  AddPageScripts(manager);
  return NewWebView(manager);
}

namespace {

// --- The view made ahead. --------------------------------------------------

// A web view with the content manager that its scripts report through.
struct View {
  GtkWidget* widget = nullptr;
  WebKitUserContentManager* manager = nullptr;
};

View MakeView() {
  View made;
  made.manager = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler(made.manager, kFrameLoadHandler);
  webkit_user_content_manager_register_script_message_handler(made.manager, kPageKeysHandler);
  made.widget = NewWebView(made.manager);
  g_object_ref_sink(made.widget);
  return made;
}

void DropView(View& view) {
  if (view.widget != nullptr) {
    webkit_web_view_stop_loading(WEBKIT_WEB_VIEW(view.widget));
    g_object_unref(view.widget);
  }
  if (view.manager != nullptr) g_object_unref(view.manager);
  view = View{};
}

// While the browser's class is locked, a view waits on an empty document:
// its web process comes up, and the network filter is compiled, while the
// package is extracted; the next browser takes the view. It is never shown
// before a browser has it. It is made at the main loop's next turn rather
// than at the lock: the file work that follows the lock starts first, and
// the view's making (a tenth of a second of this thread) runs beside it.
View g_readyView;
guint g_readySource = 0;

void CancelReadyView() {
  if (g_readySource != 0) g_source_remove(g_readySource);
  g_readySource = 0;
}

gboolean MakeReadyView(gpointer) {
  g_readySource = 0;
  g_readyView = MakeView();
  // The filter is the browser's to wait for; here it is only started.
  static const std::shared_ptr<int> nobody = std::make_shared<int>(0);
  AddNetworkFilter(g_readyView.manager, nobody, [](bool) {});
  // As a document of its own rather than a URL to load: the page's load,
  // when it comes before the web process is up, then replaces it instead of
  // waiting for it (half a tenth of a second).
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(g_readyView.widget), "", kEmptyDocument);
  return G_SOURCE_REMOVE;
}

void LockBrowserServer(bool locked) {
  if (!locked) {
    CancelReadyView();
    DropView(g_readyView);
    return;
  }
  if (g_readyView.widget != nullptr || g_readySource != 0 || !detail::EnsureGtk()) return;
  g_readySource = g_idle_add_full(G_PRIORITY_HIGH, MakeReadyView, nullptr, nullptr);
}

// The view made ahead, or a new one.
View TakeView() {
  CancelReadyView();
  if (g_readyView.widget != nullptr) return std::exchange(g_readyView, View{});
  return MakeView();
}

// --- The control. ----------------------------------------------------------

class Browser final : public browser::BrowserControl {
 public:
  Browser() = default;

 private:
  ~Browser() override { ReleaseView(); }

  HRESULT AttachView(HWND window) override;
  HRESULT NavigateTo(const std::wstring& location) override;
  HRESULT ShowDocument(const std::wstring& html) override;
  void ZoomPage(int percent) override {
    if (m_view != nullptr) webkit_web_view_set_zoom_level(WEBKIT_WEB_VIEW(m_view), percent / 100.0);
  }
  // The engine's process of the page ends: its script with it. The view
  // shows a page again once it is sent to one.
  void StopPage() override {
    m_responsiveness.Pause();
    if (m_view != nullptr) webkit_web_view_terminate_web_process(WEBKIT_WEB_VIEW(m_view));
  }
  bool PageIsBusy() override { return m_responsiveness.Busy(); }
  void PageBusyAsked() override { m_responsiveness.Asked(); }
  void ScriptDialogShowing() override { m_responsiveness.DialogShowing(); }
  void ScriptDialogDone(bool shown) override { m_responsiveness.DialogDone(shown); }
  void ViewGone() override { ReleaseView(); }

  void ReleaseView() {
    m_keys.Stop();
    m_dialogs.Stop();
    m_responsiveness.Stop();
    if (m_manager != nullptr) g_signal_handlers_disconnect_by_data(m_manager, this);
    if (m_view != nullptr) g_signal_handlers_disconnect_by_data(m_view, this);
    View view{m_view, m_manager};
    DropView(view);
    m_view = nullptr;
    m_manager = nullptr;
  }

  // A view made ahead may still be loading its empty document when the
  // browser's own navigation begins: that load's end is not the page's.
  // The page's loads are known by their commit, or by their failure.
  static bool IsOwnLoad(const char* uri) { return uri != nullptr && g_strcmp0(uri, kEmptyDocument) != 0; }

  static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
    auto* browser = static_cast<Browser*>(self);
    if (event == WEBKIT_LOAD_COMMITTED && IsOwnLoad(webkit_web_view_get_uri(view))) browser->m_bOwnLoad = true;
    if (event == WEBKIT_LOAD_COMMITTED && browser->m_bOwnLoad) {
      browser->DocumentStarted();
      browser->m_responsiveness.Start();
    }
    if (event == WEBKIT_LOAD_FINISHED && browser->m_bOwnLoad) {
      browser->QueueDocumentComplete(nullptr, browser->Location());
    }
  }

  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* failingUri, GError*, gpointer self) {
    if (IsOwnLoad(failingUri)) static_cast<Browser*>(self)->m_bOwnLoad = true;
    return FALSE;  // the view's own handling goes on
  }

  // A web process that ends (it crashed, or its sandbox could not be made)
  // leaves the page as it is: the page counts as complete, so that the
  // window is shown and can be closed rather than waiting unseen.
  static void OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
    auto* browser = static_cast<Browser*>(self);
    browser->m_responsiveness.Pause();
    browser->QueueDocumentComplete(nullptr, browser->Location());
  }

  static void OnFrameLoad(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
    auto* browser = static_cast<Browser*>(self);
    if (browser->m_frames >= kMaxFrames) return;
    ++browser->m_frames;
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    gchar* text = jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr;
    // Frames report their package URL; the program sees the plain path.
    const web::PackageSite* site = PackageSiteOf(WEBKIT_WEB_VIEW(browser->m_view));
    const std::wstring url = site != nullptr ? site->PlainPathOf(text != nullptr ? text : "") : std::wstring();
    g_free(text);
    com::Guarded([&] {
      CComPtr<IDispatch> frame;
      frame.Attach(new browser::Frame(url));
      browser->QueueDocumentComplete(std::move(frame), url);
      return S_OK;
    });
  }

  static void OnPageKey(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
    auto* browser = static_cast<Browser*>(self);
    if (const std::optional<web::PageKeyReport> report = browser->m_keys.Take(result)) browser->PageHadKey(*report);
  }

  void OnNetworkFilter(bool ready);
  void LoadPage();

  GtkWidget* m_view = nullptr;
  WebKitUserContentManager* m_manager = nullptr;
  std::string m_strPageUrl;   // the location's page in the package site
  std::string m_strDocument;  // or a document of the program's own
  enum class Filter { kPending, kReady, kFailed } m_filter = Filter::kPending;
  // Expires with the browser: the filter may be ready after it is gone.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
  std::size_t m_frames = 0;
  PressedPageKeys m_keys;
  PageScriptDialogs m_dialogs;
  PageResponsiveness m_responsiveness;
  // A load of the page's (not the empty document's) has begun to end.
  bool m_bOwnLoad = false;
};

HRESULT Browser::AttachView(HWND window) {
  const View view = TakeView();
  m_view = view.widget;
  m_manager = view.manager;
  g_signal_connect(m_manager, "script-message-received::corvaneFrameLoad", G_CALLBACK(OnFrameLoad), this);
  g_signal_connect(m_manager, "script-message-received::corvaneKeys", G_CALLBACK(OnPageKey), this);
  m_keys.Watch(m_view);
  m_dialogs.Watch(m_view, [this](ScriptDialog dialog, std::function<void(const ScriptDialogAnswer&)> done) {
    QueueScriptDialog(std::move(dialog), std::move(done));
  });
  m_responsiveness.Watch(m_view, [this] { QueuePageBusy(); });
  AddPageScripts(m_manager);
  SetPackageSite(WEBKIT_WEB_VIEW(m_view), std::make_unique<web::PackageSite>());
  KeepInsidePackage(WEBKIT_WEB_VIEW(m_view));
  AddNetworkFilter(m_manager, m_alive, [this](bool ready) { OnNetworkFilter(ready); });
  g_signal_connect(m_view, "load-changed", G_CALLBACK(OnLoadChanged), this);
  g_signal_connect(m_view, "load-failed", G_CALLBACK(OnLoadFailed), this);
  g_signal_connect(m_view, "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), this);
  detail::SetWindowContent(window, m_view);
  return S_OK;
}

HRESULT Browser::NavigateTo(const std::wstring& location) {
  if (m_view == nullptr) return E_FAIL;
  m_frames = 0;
  m_bOwnLoad = false;
  // A location that names no page in a folder cannot be shown: the
  // navigation fails at once rather than never completing.
  const std::optional<std::string> page = PackageSiteOf(WEBKIT_WEB_VIEW(m_view))->Serve(location);
  if (!page) return E_INVALIDARG;
  SetLocation(location);
  m_strPageUrl = *page;
  m_strDocument.clear();
  if (m_filter != Filter::kPending) LoadPage();
  return S_OK;
}

HRESULT Browser::ShowDocument(const std::wstring& html) {
  if (m_view == nullptr) return E_FAIL;
  m_frames = 0;
  m_bOwnLoad = false;
  m_strPageUrl.clear();
  m_strDocument = os::ToUtf8(html);
  if (m_filter != Filter::kPending) LoadPage();
  return S_OK;
}

void Browser::OnNetworkFilter(bool ready) {
  if (m_view == nullptr) return;
  m_filter = ready ? Filter::kReady : Filter::kFailed;
  if (!m_strPageUrl.empty() || !m_strDocument.empty()) LoadPage();
}

// Pages are loaded only behind the network filter. Without it the page
// stays empty and counts as complete, so that the window can be closed.
void Browser::LoadPage() {
  if (m_filter == Filter::kReady && !m_strDocument.empty()) {
    // At "about:blank", as the empty document of a view made ahead is: the
    // end of this load is the page's own. It replaces the package's page.
    m_bOwnLoad = true;
    ForgetPackagePage(WEBKIT_WEB_VIEW(m_view));
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(m_view), m_strDocument.c_str(), nullptr);
  } else if (m_filter == Filter::kReady) {
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(m_view), m_strPageUrl.c_str());
  } else {
    QueueDocumentComplete(nullptr, Location());
  }
}

HRESULT CreateBrowser(REFIID iid, void** object) { return com::CreateObject<Browser>(iid, object); }

}  // namespace

void RegisterBrowserClass() {
  com::RegisterClass({L"Shell.Explorer.2", CLSID_WebBrowser, CLSCTX_INPROC_SERVER, CreateBrowser, LockBrowserServer});
}

}  // namespace gtk_backend
