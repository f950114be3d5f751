#include "platform/headless/headless_browser.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/browser_control.h"
#include "platform/com/class_registry.h"
#include "platform/headless/headless_page.h"
#include "platform/headless/headless_state.h"
#include "platform/os/name_lookup.h"
#include "platform/os/text.h"

namespace headless {
namespace {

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

class Browser final : public browser::BrowserControl {
 public:
  Browser() { ++g_alive; }

  bool ShowsScrollBars() const {
    return ::IsWindow(Host()) && (::GetWindowLongW(Host(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)) != 0;
  }

 private:
  ~Browser() override { --g_alive; }

  HRESULT AttachView(HWND) override { return S_OK; }

  HRESULT NavigateTo(const std::wstring& location) override {
    SetLocation(location);
    if (g_hooks.navigated) g_hooks.navigated(this, location);
    QueueFrames(location, 0);
    QueueDocumentComplete(nullptr, location);
    return S_OK;
  }

  HRESULT ShowDocument(const std::wstring& html) override {
    if (g_hooks.navigated) g_hooks.navigated(this, Location());
    detail::GetState().pages.push_back({Location(), true, html});
    QueueDocumentComplete(nullptr, Location());
    return S_OK;
  }

  void BeforeDocumentComplete(IDispatch* frame, const std::wstring& url) override {
    if (g_hooks.beforeDocumentComplete) g_hooks.beforeDocumentComplete(this, frame, url);
  }
  void AfterDocumentComplete(IDispatch* frame, const std::wstring& url) override {
    if (g_hooks.afterDocumentComplete) g_hooks.afterDocumentComplete(this, frame, url);
  }

  // Reads the page at `location` and queues the events of its frames.
  void QueueFrames(const std::wstring& location, int depth);
};

void Browser::QueueFrames(const std::wstring& location, int depth) {
  const std::optional<std::string> page = ReadPage(location);
  detail::GetState().pages.push_back({location, page.has_value()});
  if (!page || depth >= kMaxFrameDepth) return;
  for (const std::string& source : FrameSources(*page)) {
    if (PendingEvents() >= kMaxFrames) return;
    const std::wstring frameLocation = ResolveFrameSource(location, os::FromUtf8(source));
    QueueFrames(frameLocation, depth + 1);
    CComPtr<IDispatch> frame;
    frame.Attach(new browser::Frame(frameLocation));
    QueueDocumentComplete(std::move(frame), frameLocation);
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
