#include "platform/browser_control.h"

#include "platform/ax_host.h"
#include "platform/com/guarded.h"
#include "platform/com/sys_string.h"

namespace browser {
namespace {

constexpr wchar_t kBrowserWindowClass[] = L"CorvaneBrowser";
// One posted message per pending event; wParam carries the navigation it
// belongs to.
constexpr UINT kPendingEventMessage = WM_USER + 0x259;
// The page's keys that the dialog manager has not asked about are kept up
// to this many; the oldest goes first.
constexpr std::size_t kMaxKeyReports = 32;

}  // namespace

HRESULT Frame::get_LocationURL(BSTR* url) {
  if (!url) return E_POINTER;
  *url = com::AllocBstr(m_location);
  return S_OK;
}

BrowserControl::~BrowserControl() {
  if (::IsWindow(m_window)) ::SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
  DropPending();
  m_events.DisconnectAll();
}

HRESULT BrowserControl::QueryInterface(REFIID iid, void** object) {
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

HRESULT BrowserControl::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  if (!(iid == DIID_DWebBrowserEvents2)) return CONNECT_E_NOCONNECTION;
  *point = &m_events;
  m_events.AddRef();
  return S_OK;
}

HRESULT BrowserControl::AttachToHost(HWND host) {
  if (!::IsWindow(host) || m_window != nullptr) return E_INVALIDARG;
  WNDCLASSEXW windowClass;
  windowClass.lpfnWndProc = &BrowserControl::WindowProc;
  windowClass.lpszClassName = kBrowserWindowClass;
  ::RegisterClassExW(&windowClass);  // 0 once it is registered: fine
  RECT client;
  ::GetClientRect(host, &client);
  m_window = ::CreateWindowExW(0, kBrowserWindowClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                               client.bottom, host, nullptr, nullptr, nullptr);
  if (!m_window) return E_FAIL;
  m_host = host;
  ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  return AttachView(m_window);
}

HRESULT BrowserControl::Navigate(BSTR url) {
  if (!::IsWindow(m_window)) return E_FAIL;
  ++m_navigation;
  DropPending();
  return com::Guarded([&] {
    const std::wstring text = com::BstrText(url);
    if (const std::optional<std::wstring_view> document = HtmlDocumentOf(text)) {
      SetLocation(kDocumentLocation);
      return ShowDocument(std::wstring(*document));
    }
    return NavigateTo(text);
  });
}

HRESULT BrowserControl::get_LocationURL(BSTR* url) {
  if (!url) return E_POINTER;
  *url = com::AllocBstr(m_location);
  return S_OK;
}

HRESULT BrowserControl::ExecWB(OLECMDID command, OLECMDEXECOPT, VARIANT* in, VARIANT*) {
  if (command != OLECMDID_OPTICAL_ZOOM) return OLECMDERR_E_NOTSUPPORTED;
  if (in == nullptr || in->vt != VT_I4 || in->lVal < kMinZoom || in->lVal > kMaxZoom) return E_INVALIDARG;
  if (!::IsWindow(m_window)) return E_FAIL;
  ZoomPage(static_cast<int>(in->lVal));
  return S_OK;
}

HRESULT BrowserControl::Stop() {
  if (!::IsWindow(m_window)) return E_FAIL;
  StopPage();
  return S_OK;
}

void BrowserControl::QueueDocumentComplete(CComPtr<IDispatch> frame, std::wstring url) {
  Pending event;
  event.target = std::move(frame);
  event.url = std::move(url);
  Queue(std::move(event));
}

void BrowserControl::QueueScriptDialog(ScriptDialog dialog, std::function<void(const ScriptDialogAnswer&)> done) {
  Pending event;
  event.kind = Pending::Kind::kScriptDialog;
  dialog.document = m_document;
  event.dialog = std::move(dialog);
  event.done = std::move(done);
  if (!::IsWindow(m_window)) {
    event.done({});
    return;
  }
  Queue(std::move(event));
}

void BrowserControl::QueuePageBusy() {
  Pending event;
  event.kind = Pending::Kind::kPageBusy;
  Queue(std::move(event));
}

void BrowserControl::Queue(Pending event) {
  if (!::IsWindow(m_window)) return;
  m_pending.push_back(std::move(event));
  ::PostMessageW(m_window, kPendingEventMessage, m_navigation, 0);
}

void BrowserControl::DropPending() {
  // Each out of the queue before its answer, which may queue or drop events
  // itself; nothing here takes memory, as the browser's end runs it.
  while (!m_pending.empty()) {
    Pending event = std::move(m_pending.front());
    m_pending.pop_front();
    if (event.done) event.done({});
  }
}

HWND BrowserControl::DialogOwner() const {
  HWND owner = m_host;
  while (const HWND parent = ::GetParent(owner)) owner = parent;
  return owner;
}

void BrowserControl::DeliverNext(WPARAM navigation) {
  if (navigation != m_navigation || m_pending.empty()) return;  // dropped by a later navigation
  // The handler may close the window that hosts this browser, releasing
  // every other reference to it; this one keeps it alive to the end.
  CComPtr<IWebBrowser2> self(this);
  Pending event = std::move(m_pending.front());
  m_pending.pop_front();
  switch (event.kind) {
    case Pending::Kind::kDocumentComplete:
      FireDocumentComplete(event);
      break;
    case Pending::Kind::kScriptDialog:
      RunScriptDialog(event);
      break;
    case Pending::Kind::kPageBusy:
      AskAboutBusyPage();
      break;
  }
}

void BrowserControl::RunScriptDialog(Pending& event) {
  ScriptDialogAnswer answer;
  CComPtr<IPageUI> handler;
  handler.Attach(AxHostExternalUIHandler(m_host));
  // Whatever the handler does (it may even end the program), the page gets
  // its answer; without one, the dialog counts as dismissed.
  if (handler) {
    ScriptDialogShowing();
    const HRESULT shown = com::Guarded([&] { return handler->ShowScriptDialog(DialogOwner(), event.dialog, &answer); });
    // One that was answered without being shown kept the page waiting
    // only for itself.
    ScriptDialogDone(shown == S_OK);
  }
  const auto done = std::move(event.done);
  done(answer);
}

void BrowserControl::AskAboutBusyPage() {
  if (!PageIsBusy()) return;
  CComPtr<IPageUI> handler;
  handler.Attach(AxHostExternalUIHandler(m_host));
  if (!handler) return;
  com::Guarded([&] { return handler->AskAboutBusyPage(DialogOwner(), this, [this] { return PageIsBusy(); }); });
  PageBusyAsked();
}

void BrowserControl::FireDocumentComplete(const Pending& event) {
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

  BeforeDocumentComplete(target, event.url);
  m_events.Fire(DISPID_DOCUMENTCOMPLETE, params);
  AfterDocumentComplete(target, event.url);
}

void BrowserControl::PageHadKey(const web::PageKeyReport& report) {
  if (!::IsWindow(m_window)) return;
  if (m_keyReports.size() == kMaxKeyReports) m_keyReports.pop_front();
  m_keyReports.push_back(report);
  const WPARAM key = report.key == web::PageKey::kEnter ? VK_RETURN : VK_ESCAPE;
  ::PostMessageW(m_window, WM_KEYDOWN, key, 1);
}

LRESULT BrowserControl::DialogCode(const MSG* message) {
  // Characters and Tab and the arrows are the page's; it has had them.
  if (message == nullptr || message->message != WM_KEYDOWN) return DLGC_WANTCHARS | DLGC_WANTTAB | DLGC_WANTARROWS;
  if (message->wParam != VK_RETURN && message->wParam != VK_ESCAPE) return DLGC_WANTTAB | DLGC_WANTARROWS;
  // Each key message is asked about once, in the order they were posted.
  const web::PageKey key = message->wParam == VK_RETURN ? web::PageKey::kEnter : web::PageKey::kEscape;
  while (!m_keyReports.empty()) {
    const web::PageKeyReport report = m_keyReports.front();
    m_keyReports.pop_front();
    if (report.key == key) return web::PageUsesKey(report) ? DLGC_WANTMESSAGE : 0;
  }
  // A key the page never had is not the dialog's either.
  return DLGC_WANTMESSAGE;
}

LRESULT BrowserControl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* browser = reinterpret_cast<BrowserControl*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case kPendingEventMessage:
      // An event that cannot be delivered (memory ran out) is dropped, as a
      // browser drops what it cannot show; nothing leaves the window procedure.
      if (browser) {
        com::Guarded([&] {
          browser->DeliverNext(wParam);
          return S_OK;
        });
      }
      return 0;
    case WM_GETDLGCODE:
      return browser ? browser->DialogCode(reinterpret_cast<const MSG*>(lParam)) : 0;
    case WM_DESTROY:
      if (browser) {
        browser->m_window = nullptr;
        browser->DropPending();
        browser->m_keyReports.clear();
        browser->ViewGone();
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      }
      return 0;
    default:
      return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace browser
