#include "platform/headless/headless_browser.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/browser_control.h"
#include "platform/com/class_registry.h"
#include "platform/headless/headless_page.h"
#include "platform/headless/headless_state.h"
#include "platform/web/conditional_comment_rewriter.h"
#include "platform/web/navigation_policy.h"
#include "platform/web/package_site.h"
#include "platform/web/reply.h"

namespace headless {
namespace {

// Frames are followed this deep and this many in all, so that pages that
// frame each other still finish.
constexpr int kMaxFrameDepth = 4;
constexpr std::size_t kMaxFrames = 64;

BrowserHooks g_hooks;
int g_alive = 0;
class Browser;
// Every browser alive, in the order they were made.
std::vector<Browser*> g_browsers;

// Notes a step the scripted page took. A record that cannot be made for
// want of memory is dropped: the browser's end may answer a dialog that
// was not shown.
void RecordStep(const PageStepRecord& step) {
  try {
    detail::GetState().steps.push_back(step);
    if (g_hooks.stepTaken) g_hooks.stepTaken(step);
  } catch (const std::bad_alloc&) {
  }
}

HWND TopLevelOf(HWND window) {
  while (const HWND parent = ::GetParent(window)) window = parent;
  return window;
}

// What a frame or page at `url` shows, as the site serves it: whether
// there is a file for it (`found`) and, for a page, its bytes with its
// conditional comments resolved, as the desktop's view reads them. A page
// larger than kMaxPageSize shows as empty (whole, without frames).
struct Shown {
  bool found = false;
  std::string page;
};

Shown Fetch(const web::PackageSite& site, const std::string& url) {
  std::optional<web::ServedFile> file = site.FileFor(url);
  std::optional<web::RequestedFile> requested;
  if (file) requested = web::RequestedFile{file->name, file->file.Length()};
  const web::Reply reply = web::ReplyToRequest(requested, "", {});
  Shown shown;
  shown.found = reply.status == 200;
  if (reply.body != web::Reply::Body::kRewrittenPage) return shown;
  std::string bytes(std::min<std::uint64_t>(reply.length, kMaxPageSize) + 1, '\0');
  bytes.resize(file->file.ReadAt(0, bytes.data(), bytes.size()));
  if (bytes.size() <= kMaxPageSize) shown.page = web::RewriteConditionalComments(bytes);
  return shown;
}

class Browser final : public browser::BrowserControl {
 public:
  Browser() {
    ++g_alive;
    g_browsers.push_back(this);
  }

  int Zoom() const { return m_zoom; }

  bool ShowsScrollBars() const {
    return ::IsWindow(Host()) && (::GetWindowLongW(Host(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)) != 0;
  }

  // Whether the page is on the screen in the top-level window `topLevel`.
  bool ShowsPageIn(HWND topLevel) const {
    return ::IsWindow(Window()) && ::IsWindowVisible(Window()) && TopLevelOf(Window()) == topLevel;
  }

  // The page has a key the user pressed: the scripted page's focused
  // element and its cancelling say what it did with Enter and Escape; Tab
  // is its own, and goes on as it does on the desktop.
  void OfferKey(WPARAM key) {
    const ScriptedPage& page = detail::GetState().page;
    if (key != VK_RETURN && key != VK_ESCAPE) {
      ::PostMessageW(Window(), WM_KEYDOWN, key, 1);
      return;
    }
    web::PageKeyReport report;
    report.key = key == VK_RETURN ? web::PageKey::kEnter : web::PageKey::kEscape;
    report.focused = page.focused;
    report.cancelled = key == VK_RETURN ? page.cancelsEnter : page.cancelsEscape;
    PageHadKey(report);
  }

 private:
  ~Browser() override {
    --g_alive;
    std::erase(g_browsers, this);
  }

  HRESULT AttachView(HWND) override { return S_OK; }

  void ZoomPage(int percent) override {
    m_zoom = percent;
    if (g_hooks.zoomed) g_hooks.zoomed(this, percent);
  }

  // A busy step keeps the page from answering until the user has been
  // asked; stopping it ends the page's script, and its steps.
  void StopPage() override { *m_stopped = true; }
  bool PageIsBusy() override { return m_busy; }
  // The page goes on after the question unless it was stopped.
  void PageBusyAsked() override {
    if (!m_busy) return;
    m_busy = false;
    RecordStep({PageStep::Kind::kBusy, {}, {}, *m_stopped});
    if (!*m_stopped) QueueStepsAndComplete(std::exchange(m_afterBusy, {}), Location());
  }

  // The page's script takes `steps` once the message loop comes to them,
  // and then the page completes; a busy step holds back what follows it
  // until the user has been asked.
  void QueueStepsAndComplete(std::vector<PageStep> steps, const std::wstring& location);

  // A location that names no page in a folder cannot be shown: the
  // navigation fails at once, as on the desktop.
  HRESULT NavigateTo(const std::wstring& location) override {
    const std::optional<std::string> page = m_site.Serve(location);
    if (!page) return E_INVALIDARG;
    SetLocation(location);
    if (g_hooks.navigated) g_hooks.navigated(this, location);
    DocumentStarted();
    m_stopped = std::make_shared<bool>(false);
    m_busy = false;
    ++m_nNavigation;
    Load(*page, location);
    return S_OK;
  }

  HRESULT ShowDocument(const std::wstring& html) override {
    if (g_hooks.navigated) g_hooks.navigated(this, Location());
    DocumentStarted();
    ++m_nNavigation;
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

  // What a page and its frames show, in the order a load shows it.
  struct Loaded {
    std::vector<PageRecord> pages;
    std::vector<std::wstring> frames;  // each frame's location, in the order of their events
  };

  // Shows the page at `url`, whose plain path is `location`, and queues the
  // events of its frames and its own, once every file of the page and its
  // frames can be read: one still being written (a package still being
  // extracted) is waited for, as the desktop's view waits for it.
  void Load(const std::string& url, const std::wstring& location);
  // The page at `url` and its frames into `loaded`; false when a file is
  // still being written, the load then going on once it is whole.
  bool Collect(const std::string& url, const std::wstring& location, int depth, Loaded& loaded);
  bool WaitFor(const std::string& url);

  // The package this browser's pages come from, as the desktop's view has it.
  web::PackageSite m_site;
  int m_zoom = 100;
  // The page's script was stopped; it is busy, and takes these steps after.
  std::shared_ptr<bool> m_stopped = std::make_shared<bool>(false);
  bool m_busy = false;
  std::vector<PageStep> m_afterBusy;
  // The navigation under way, and the page it loads.
  unsigned m_nNavigation = 0;
  std::string m_strPageUrl;
  // Expires with the browser: a file may be whole after it is gone.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

void Browser::QueueStepsAndComplete(std::vector<PageStep> steps, const std::wstring& location) {
  // What the dialogs' answers need, past the browser's own end.
  const std::shared_ptr<bool> stopped = m_stopped;
  for (std::size_t index = 0; index < steps.size(); ++index) {
    PageStep& step = steps[index];
    if (step.kind == PageStep::Kind::kBusy) {
      // A busy step of more than one time comes again after the question.
      const std::size_t next = --step.repeat > 0 ? index : index + 1;
      m_afterBusy.assign(steps.begin() + static_cast<std::ptrdiff_t>(next), steps.end());
      m_busy = true;
      QueuePageBusy();
      return;
    }
    for (int i = 0; i < step.repeat; ++i) {
      ScriptDialog dialog;
      dialog.kind = step.kind == PageStep::Kind::kConfirm  ? ScriptDialog::Kind::kConfirm
                    : step.kind == PageStep::Kind::kPrompt ? ScriptDialog::Kind::kPrompt
                                                           : ScriptDialog::Kind::kAlert;
      dialog.message = step.text;
      dialog.defaultText = step.defaultText;
      QueueScriptDialog(std::move(dialog), [stopped, step](const ScriptDialogAnswer& answer) {
        if (!*stopped) RecordStep({step.kind, step.text, answer, false});
      });
    }
  }
  QueueDocumentComplete(nullptr, location);
}

void Browser::Load(const std::string& url, const std::wstring& location) {
  m_strPageUrl = url;
  Loaded loaded;
  if (!Collect(url, location, 0, loaded)) return;
  for (PageRecord& page : loaded.pages) detail::GetState().pages.push_back(std::move(page));
  for (std::wstring& frameLocation : loaded.frames) {
    CComPtr<IDispatch> frame;
    frame.Attach(new browser::Frame(frameLocation));
    QueueDocumentComplete(std::move(frame), std::move(frameLocation));
  }
  QueueStepsAndComplete(detail::GetState().page.whileLoading, location);
}

bool Browser::WaitFor(const std::string& url) {
  const std::weak_ptr<int> alive = m_alive;
  const unsigned navigation = m_nNavigation;
  return m_site.AnswerLater(url, [this, alive, navigation] {
    // The load begins again; a new navigation has dropped it.
    if (alive.expired() || navigation != m_nNavigation) return;
    Load(m_strPageUrl, Location());
  });
}

bool Browser::Collect(const std::string& url, const std::wstring& location, int depth, Loaded& loaded) {
  if (WaitFor(url)) return false;
  const Shown shown = Fetch(m_site, url);
  loaded.pages.push_back({location, shown.found});
  if (depth >= kMaxFrameDepth) return true;
  for (const std::string& source : FrameSources(shown.page)) {
    if (PendingEvents() + loaded.frames.size() >= kMaxFrames) return true;
    const std::string frameUrl = ResolveFrameSource(url, source);
    const std::wstring frameLocation = m_site.PlainPathOf(frameUrl);
    // A frame is the page's own navigation, without a user's gesture; one
    // that the policy refuses shows nothing.
    if (web::JudgeNavigation(m_site, {frameUrl}) == web::NavigationVerdict::kFollow) {
      if (!Collect(frameUrl, frameLocation, depth + 1, loaded)) return false;
    } else {
      loaded.pages.push_back({frameLocation, false});
    }
    loaded.frames.push_back(frameLocation);
  }
  return true;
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

namespace detail {

bool OfferKeyToPage(HWND topLevel, WPARAM key) {
  for (Browser* browser : g_browsers) {
    if (!browser->ShowsPageIn(topLevel)) continue;
    browser->OfferKey(key);
    return true;
  }
  return false;
}

}  // namespace detail

void RegisterBrowserClass() {
  com::RegisterClass({L"Shell.Explorer.2", CLSID_WebBrowser, CLSCTX_INPROC_SERVER, CreateBrowser, LockBrowserServer});
}

void SetBrowserHooks(BrowserHooks hooks) { g_hooks = std::move(hooks); }

const std::vector<PageRecord>& PagesShown() { return detail::GetState().pages; }

int BrowsersAlive() { return g_alive; }

namespace {

// The headless browser behind an interface of it, or null.
Browser* BrowserOf(IWebBrowser2* browser) {
  if (!browser) return nullptr;
  CComPtr<IHostedControl> hosted;
  if (FAILED(browser->QueryInterface(IID_IHostedControl, reinterpret_cast<void**>(&hosted)))) return nullptr;
  return static_cast<Browser*>(hosted.p);
}

}  // namespace

bool BrowserShowsScrollBars(IWebBrowser2* browser) {
  const Browser* found = BrowserOf(browser);
  return found != nullptr && found->ShowsScrollBars();
}

int BrowserZoom(IWebBrowser2* browser) {
  const Browser* found = BrowserOf(browser);
  return found != nullptr ? found->Zoom() : 100;
}

}  // namespace headless
