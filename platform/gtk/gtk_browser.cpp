#include "platform/gtk/gtk_browser.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/guarded.h"
#include "platform/com/web_browser.h"
#include "platform/gtk/gtk_flash.h"
#include "platform/gtk/gtk_navigation_policy.h"
#include "platform/gtk/gtk_offline.h"
#include "platform/gtk/gtk_page_compat.h"
#include "platform/gtk/gtk_page_scheme.h"
#include "platform/gtk/gtk_state.h"
#include "platform/os/text.h"
// After the system's types: GLib's TRUE and FALSE are macros.
#include <webkit2/webkit2.h>

namespace gtk_backend {
namespace {

constexpr wchar_t kBrowserWindowClass[] = L"CorvaneGtkBrowser";
// One posted message per pending event; wParam carries the navigation it
// belongs to.
constexpr UINT kDocumentCompleteMessage = WM_USER + 0x259;
constexpr char kFrameLoadHandler[] = "corvaneFrameLoad";
// Frames tell of their load event; the page's own completion comes from the
// web view.
constexpr char kFrameLoadScript[] =
    "if (window !== window.top) {"
    "  window.addEventListener('load', function () {"
    "    window.webkit.messageHandlers.corvaneFrameLoad.postMessage(String(window.location.href));"
    "  });"
    "}";
// The host window has no scroll-bar style.
constexpr char kNoScrollBarsSheet[] = "html { overflow: hidden !important; }";
// The player takes its files from its own scheme, and asks the user before
// a movie opens a page; where it goes is then the page's own navigation.
constexpr char kRuffleConfigScript[] =
    "window.RufflePlayer = window.RufflePlayer || {};"
    "window.RufflePlayer.config = { publicPath: 'corvane-ruffle://player/', autoplay: 'on',"
    " unmuteOverlay: 'hidden', letterbox: 'on', openUrlMode: 'confirm' };";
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
        text = std::string(kRuffleConfigScript) + "\n" + contents;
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

GtkWidget* MakeWebView(WebKitUserContentManager* manager) {
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_javascript(settings, TRUE);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  AddScript(manager, kFrameLoadScript);
  // The idioms of the original's engine, for package pages only.
  const std::string packagePages = std::string(kPackageScheme) + "://*/*";
  const gchar* const packageOnly[] = {packagePages.c_str(), nullptr};
  AddScript(manager, IeCompatScript().c_str(), packageOnly);
  if (!RuffleScript().empty()) AddScript(manager, RuffleScript().c_str());
  WebKitUserStyleSheet* sheet = webkit_user_style_sheet_new(kNoScrollBarsSheet, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                            WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
  webkit_user_content_manager_add_style_sheet(manager, sheet);
  webkit_user_style_sheet_unref(sheet);
  GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", SharedContext(),
                                            "user-content-manager", manager, "settings", settings, nullptr));
  g_object_unref(settings);
  return view;
}

// --- The control. ----------------------------------------------------------

// The dispatch object of one frame, passed with its DocumentComplete.
class Frame final : public com::DispatchObject<IWebBrowser2, &IID_IWebBrowser2> {
 public:
  explicit Frame(std::wstring location) : m_location(std::move(location)) {}
  HRESULT Navigate(BSTR) override { return E_NOTIMPL; }
  HRESULT get_LocationURL(BSTR* url) override {
    if (!url) return E_POINTER;
    *url = com::AllocBstr(m_location);
    return S_OK;
  }

 private:
  std::wstring m_location;
};

class Browser final : public com::DispatchObject<IWebBrowser2, &IID_IWebBrowser2>,
                      public IConnectionPointContainer,
                      public IHostedControl {
  using Base = com::DispatchObject<IWebBrowser2, &IID_IWebBrowser2>;

 public:
  Browser() = default;

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IConnectionPointContainer) {
      *object = static_cast<IConnectionPointContainer*>(this);
    } else if (iid == IID_IHostedControl) {
      *object = static_cast<IHostedControl*>(this);
    } else {
      return Base::QueryInterface(iid, object);
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return Base::AddRef(); }
  ULONG Release() override { return Base::Release(); }

  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override {
    if (!point) return E_POINTER;
    *point = nullptr;
    if (!(iid == DIID_DWebBrowserEvents2)) return CONNECT_E_NOCONNECTION;
    *point = &m_events;
    m_events.AddRef();
    return S_OK;
  }

  HRESULT AttachToHost(HWND host) override;
  HRESULT Navigate(BSTR url) override;
  HRESULT get_LocationURL(BSTR* url) override {
    if (!url) return E_POINTER;
    *url = com::AllocBstr(m_location);
    return S_OK;
  }

  static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // A null target stands for the browser itself: the queue holds no
  // reference to its own owner.
  struct Pending {
    CComPtr<IDispatch> target;
    std::wstring url;
  };

  ~Browser() override {
    if (::IsWindow(m_window)) ::SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    m_events.DisconnectAll();
    ReleaseView();
  }

  void ReleaseView() {
    if (m_manager != nullptr) {
      g_signal_handlers_disconnect_by_data(m_manager, this);
      g_object_unref(m_manager);
      m_manager = nullptr;
    }
    if (m_view != nullptr) {
      g_signal_handlers_disconnect_by_data(m_view, this);
      webkit_web_view_stop_loading(WEBKIT_WEB_VIEW(m_view));
      g_object_unref(m_view);
      m_view = nullptr;
    }
  }

  static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    if (event == WEBKIT_LOAD_FINISHED) static_cast<Browser*>(self)->Queue(nullptr, static_cast<Browser*>(self)->m_location);
  }

  // A web process that ends (it crashed, or its sandbox could not be made)
  // leaves the page as it is: the page counts as complete, so that the
  // window is shown and can be closed rather than waiting unseen.
  static void OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
    static_cast<Browser*>(self)->Queue(nullptr, static_cast<Browser*>(self)->m_location);
  }

  static void OnFrameLoad(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
    auto* browser = static_cast<Browser*>(self);
    if (browser->m_frames >= kMaxFrames) return;
    ++browser->m_frames;
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    gchar* text = jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr;
    // Frames report their package URL; the program sees the plain path.
    const PackageSite* site = PackageSiteOf(WEBKIT_WEB_VIEW(browser->m_view));
    const std::wstring url = site != nullptr ? site->PlainPathOf(text != nullptr ? text : "") : std::wstring();
    g_free(text);
    com::Guarded([&] {
      CComPtr<IDispatch> frame;
      frame.Attach(new Frame(url));
      browser->Queue(std::move(frame), url);
      return S_OK;
    });
  }

  void Queue(CComPtr<IDispatch> target, std::wstring url) {
    if (!::IsWindow(m_window)) return;
    m_pending.push_back({std::move(target), std::move(url)});
    ::PostMessageW(m_window, kDocumentCompleteMessage, m_navigation, 0);
  }
  void DeliverNext(WPARAM navigation);
  void OnNetworkFilter(bool ready);
  void LoadPage();

  com::ConnectionPoint m_events{static_cast<IWebBrowser2&>(*this), DIID_DWebBrowserEvents2};
  HWND m_window = nullptr;
  GtkWidget* m_view = nullptr;
  WebKitUserContentManager* m_manager = nullptr;
  std::wstring m_location;
  std::string m_strPageUrl;  // the location's page in the package site
  enum class Filter { kPending, kReady, kFailed } m_filter = Filter::kPending;
  // Expires with the browser: the filter may be ready after it is gone.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
  WPARAM m_navigation = 0;
  std::size_t m_frames = 0;
  std::deque<Pending> m_pending;
};

HRESULT Browser::AttachToHost(HWND host) {
  if (!::IsWindow(host) || m_view != nullptr) return E_INVALIDARG;
  WNDCLASSEXW windowClass;
  windowClass.lpfnWndProc = &Browser::WindowProc;
  windowClass.lpszClassName = kBrowserWindowClass;
  ::RegisterClassExW(&windowClass);  // 0 once it is registered: fine
  RECT client;
  ::GetClientRect(host, &client);
  m_window = ::CreateWindowExW(0, kBrowserWindowClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                               client.bottom, host, nullptr, nullptr, nullptr);
  if (!m_window) return E_FAIL;
  ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  m_manager = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler(m_manager, kFrameLoadHandler);
  g_signal_connect(m_manager, "script-message-received::corvaneFrameLoad", G_CALLBACK(OnFrameLoad), this);
  m_view = MakeWebView(m_manager);
  g_object_ref_sink(m_view);
  SetPackageSite(WEBKIT_WEB_VIEW(m_view), std::make_unique<PackageSite>());
  KeepInsidePackage(WEBKIT_WEB_VIEW(m_view));
  AddNetworkFilter(m_manager, m_alive, [this](bool ready) { OnNetworkFilter(ready); });
  g_signal_connect(m_view, "load-changed", G_CALLBACK(OnLoadChanged), this);
  g_signal_connect(m_view, "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), this);
  detail::SetWindowContent(m_window, m_view);
  return S_OK;
}

HRESULT Browser::Navigate(BSTR url) {
  if (!::IsWindow(m_window) || m_view == nullptr) return E_FAIL;
  ++m_navigation;
  m_frames = 0;
  m_pending.clear();
  return com::Guarded([&] {
    // A location that names no page in a folder cannot be shown: the
    // navigation fails at once rather than never completing.
    const std::wstring location = com::BstrText(url);
    const std::optional<std::string> page = PackageSiteOf(WEBKIT_WEB_VIEW(m_view))->Serve(location);
    if (!page) return E_INVALIDARG;
    m_location = location;
    m_strPageUrl = *page;
    if (m_filter != Filter::kPending) LoadPage();
    return S_OK;
  });
}

void Browser::OnNetworkFilter(bool ready) {
  if (m_view == nullptr) return;
  m_filter = ready ? Filter::kReady : Filter::kFailed;
  if (!m_strPageUrl.empty()) LoadPage();
}

// Pages are loaded only behind the network filter. Without it the page
// stays empty and counts as complete, so that the window can be closed.
void Browser::LoadPage() {
  if (m_filter == Filter::kReady) {
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(m_view), m_strPageUrl.c_str());
  } else {
    Queue(nullptr, m_location);
  }
}

void Browser::DeliverNext(WPARAM navigation) {
  if (navigation != m_navigation || m_pending.empty()) return;
  CComPtr<IWebBrowser2> self(this);
  Pending event = std::move(m_pending.front());
  m_pending.pop_front();

  const com::ScopedBstr urlText(com::AllocBstr(event.url));
  VARIANT url;
  url.vt = VT_BSTR;
  url.bstrVal = urlText.Get();
  VARIANT args[2];
  args[0].vt = VT_VARIANT | VT_BYREF;  // arguments go last to first
  args[0].pvarVal = &url;
  args[1].vt = VT_DISPATCH;
  args[1].pdispVal = event.target ? event.target.p : static_cast<IWebBrowser2*>(this);
  DISPPARAMS params{args, nullptr, 2, 0};
  m_events.Fire(DISPID_DOCUMENTCOMPLETE, params);
}

LRESULT Browser::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* browser = reinterpret_cast<Browser*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case kDocumentCompleteMessage:
      if (browser) {
        com::Guarded([&] {
          browser->DeliverNext(wParam);
          return S_OK;
        });
      }
      return 0;
    case WM_DESTROY:
      if (browser) {
        browser->m_window = nullptr;
        browser->m_pending.clear();
        browser->ReleaseView();
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      }
      return 0;
    default:
      return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

HRESULT CreateBrowser(REFIID iid, void** object) { return com::CreateObject<Browser>(iid, object); }

}  // namespace

extern const bool kBrowserInstalled = [] {
  com::RegisterClass({L"Shell.Explorer.2", CLSID_WebBrowser, CLSCTX_INPROC_SERVER, CreateBrowser});
  return true;
}();

}  // namespace gtk_backend
