#include "platform/headless/headless_browser.h"

#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/guarded.h"
#include "platform/headless/headless_page.h"
#include "platform/headless/headless_state.h"
#include "platform/os/name_lookup.h"
#include "platform/os/text.h"

namespace headless {
namespace {

constexpr wchar_t kBrowserWindowClass[] = L"CorvaneHeadlessBrowser";
// One posted message per pending event; wParam carries the navigation it
// belongs to.
constexpr UINT kDocumentCompleteMessage = WM_USER + 0x259;
// Frames are followed this deep and this many in all, so that pages that
// frame each other still finish.
constexpr int kMaxFrameDepth = 4;
constexpr std::size_t kMaxFrames = 64;

BrowserHooks g_hooks;
int g_alive = 0;

// A page's bytes when `location` is a readable plain file, its name found
// as the file system the package was made on finds it; empty for a page
// larger than kMaxPageSize (shown whole, without frames); nothing when it
// cannot be read (an error page).
std::optional<std::string> ReadPage(const std::wstring& location) {
  if (!IsPlainPath(location)) return std::nullopt;
  const std::string path = os::FilePathAsFound(location);
  std::string bytes(kMaxPageSize + 1, '\0');  // before the file is open, so nothing leaks if it fails
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  if (got > kMaxPageSize) return std::string();
  bytes.resize(got);
  return bytes;
}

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
  Browser() { ++g_alive; }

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

  bool ShowsScrollBars() const {
    return ::IsWindow(m_host) && (::GetWindowLongW(m_host, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)) != 0;
  }

  static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // One event to deliver. A null target stands for the browser itself: the
  // queue holds no reference to its own owner, which would keep it alive
  // forever or free it in the middle of clearing the queue.
  struct Pending {
    CComPtr<IDispatch> target;
    std::wstring url;
  };

  ~Browser() override {
    --g_alive;
    if (::IsWindow(m_window)) ::SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    m_events.DisconnectAll();
  }

  // Reads the page at `location` and queues the events of its frames.
  void QueueFrames(const std::wstring& location, int depth);
  void Queue(CComPtr<IDispatch> target, std::wstring url);
  void DeliverNext(WPARAM navigation);

  com::ConnectionPoint m_events{static_cast<IWebBrowser2&>(*this), DIID_DWebBrowserEvents2};
  HWND m_host = nullptr;
  HWND m_window = nullptr;
  std::wstring m_location;
  WPARAM m_navigation = 0;
  std::deque<Pending> m_pending;
};

HRESULT Browser::AttachToHost(HWND host) {
  if (!::IsWindow(host)) return E_INVALIDARG;
  WNDCLASSEXW windowClass;
  windowClass.lpfnWndProc = &Browser::WindowProc;
  windowClass.lpszClassName = kBrowserWindowClass;
  ::RegisterClassExW(&windowClass);  // 0 once it is registered: fine
  RECT client;
  ::GetClientRect(host, &client);
  m_window = ::CreateWindowExW(0, kBrowserWindowClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                               client.bottom, host, nullptr, nullptr, nullptr);
  if (!m_window) return E_FAIL;
  m_host = host;
  ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  return S_OK;
}

HRESULT Browser::Navigate(BSTR url) {
  if (!::IsWindow(m_window)) return E_FAIL;
  ++m_navigation;
  m_pending.clear();
  return com::Guarded([&] {
    m_location = com::BstrText(url);
    if (g_hooks.navigated) g_hooks.navigated(this, m_location);
    QueueFrames(m_location, 0);
    Queue(nullptr, m_location);
    return S_OK;
  });
}

void Browser::QueueFrames(const std::wstring& location, int depth) {
  const std::optional<std::string> page = ReadPage(location);
  detail::GetState().pages.push_back({location, page.has_value()});
  if (!page || depth >= kMaxFrameDepth) return;
  for (const std::string& source : FrameSources(*page)) {
    if (m_pending.size() >= kMaxFrames) return;
    const std::wstring frameLocation = ResolveFrameSource(location, os::FromUtf8(source));
    QueueFrames(frameLocation, depth + 1);
    CComPtr<IDispatch> frame;
    frame.Attach(new Frame(frameLocation));
    Queue(std::move(frame), frameLocation);
  }
}

void Browser::Queue(CComPtr<IDispatch> target, std::wstring url) {
  m_pending.push_back({std::move(target), std::move(url)});
  ::PostMessageW(m_window, kDocumentCompleteMessage, m_navigation, 0);
}

void Browser::DeliverNext(WPARAM navigation) {
  if (navigation != m_navigation || m_pending.empty()) return;  // dropped by a later navigation
  // The handler may close the window that hosts this browser, releasing
  // every other reference to it; this one keeps it alive to the end.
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
  IDispatch* target = event.target ? event.target.p : static_cast<IWebBrowser2*>(this);
  args[1].vt = VT_DISPATCH;
  args[1].pdispVal = target;
  DISPPARAMS params{args, nullptr, 2, 0};

  if (g_hooks.beforeDocumentComplete) g_hooks.beforeDocumentComplete(this, target, event.url);
  m_events.Fire(DISPID_DOCUMENTCOMPLETE, params);
  if (g_hooks.afterDocumentComplete) g_hooks.afterDocumentComplete(this, target, event.url);
}

LRESULT Browser::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* browser = reinterpret_cast<Browser*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case kDocumentCompleteMessage:
      // An event that cannot be delivered (memory ran out) is dropped, as a
      // browser drops what it cannot show; nothing leaves the window procedure.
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
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      }
      return 0;
    default:
      return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

// The browser made ahead while the class's server is locked.
CComPtr<IWebBrowser2> g_madeAhead;

void LockBrowserServer(bool locked) {
  if (!locked) {
    g_madeAhead.Release();
    return;
  }
  CComPtr<IWebBrowser2> made;
  if (FAILED(com::CreateObject<Browser>(IID_IWebBrowser2, reinterpret_cast<void**>(&made)))) return;
  g_madeAhead = made;
  if (g_hooks.madeAhead) g_hooks.madeAhead(made);
}

HRESULT CreateBrowser(REFIID iid, void** object) {
  if (g_madeAhead) {
    const CComPtr<IWebBrowser2> ahead = std::move(g_madeAhead);
    return ahead->QueryInterface(iid, object);
  }
  return com::CreateObject<Browser>(iid, object);
}

}  // namespace

// The system's browser is installed on every machine: registered before
// main runs.
extern const bool kBrowserInstalled = [] {
  com::RegisterClass({L"Shell.Explorer.2", CLSID_WebBrowser, CLSCTX_INPROC_SERVER, CreateBrowser, LockBrowserServer});
  return true;
}();

void SetBrowserHooks(BrowserHooks hooks) { g_hooks = std::move(hooks); }

const std::vector<PageRecord>& PagesShown() { return detail::GetState().pages; }

int BrowsersAlive() { return g_alive; }

bool BrowserShowsScrollBars(IWebBrowser2* browser) {
  if (!browser) return false;
  CComPtr<IHostedControl> hosted;
  if (FAILED(browser->QueryInterface(IID_IHostedControl, reinterpret_cast<void**>(&hosted)))) return false;
  return static_cast<Browser*>(hosted.p)->ShowsScrollBars();
}

}  // namespace headless
