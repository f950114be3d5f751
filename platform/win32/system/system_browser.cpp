// The system's web browser control in a window of ours: its site (client
// site, in-place site and frame, the document host's UI handler, the
// services it asks for) and its events' sink are one object. The host
// draws no border and no scroll bars; the control's downloads are refused
// by a download manager that downloads nothing, its new windows and file
// downloads are cancelled, and every navigation is asked about first
// (BeforeNavigate2), so that the backend's verdict holds. The control is
// offline, its documents told to take nothing from the network (the
// ambient download control), and the site's security manager asks the
// backend what content of each URL may do and which are untrusted.

#include "platform/win32/system/system_browser.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/win32/system/system_api.h"
// After <windows.h>, which they build on.
#include <downloadmgr.h>
#include <exdisp.h>
#include <exdispid.h>
#include <mshtmdid.h>
#include <mshtmhst.h>
#include <mshtml.h>
#include <ole2.h>
#include <urlmon.h>

namespace win32_backend::sys {
namespace {

// Start puts the object's address on the window under this name, FitBrowserIn reads it back, and
// End takes it off; all three must use the same string.
constexpr wchar_t kBrowserProperty[] = L"CorvaneBrowser";
constexpr wchar_t kBlankLocation[] = L"about:blank";
constexpr OLECMDID kOpticalZoom = static_cast<OLECMDID>(63);  // OLECMDID_OPTICAL_ZOOM

// The download manager, as a service of the site and as its interface
// (SID_SDownloadManager, IID_IDownloadManager).
constexpr GUID kDownloadManager = {0x988934a4, 0x064b, 0x11d3, {0xbb, 0x80, 0x00, 0x10, 0x4b, 0x35, 0xe7, 0xf9}};

// What the control's documents take: images, video and background sound of
// the package, never from the network (offline, even where the system is
// online), and no control or applet downloaded. The controls installed may
// run (the Flash control is one); which may is the security manager's.
constexpr long kDownloadControl =
    DLCTL_DLIMAGES | DLCTL_VIDEOS | DLCTL_BGSOUNDS | DLCTL_NO_JAVA | DLCTL_NO_DLACTIVEXCTLS | DLCTL_FORCEOFFLINE;

// Event arguments may come as a VARIANT that points to another one, so one such level is unwrapped
// first. Anything but a BSTR, null included, gives an empty string. The length is taken from the
// BSTR itself, so a null character inside the text does not cut it short.
std::wstring TextOf(const VARIANT* value) {
  if (value != nullptr && value->vt == (VT_BYREF | VT_VARIANT)) value = value->pvarVal;
  if (value == nullptr || value->vt != VT_BSTR || value->bstrVal == nullptr) return {};
  return std::wstring(value->bstrVal, ::SysStringLen(value->bstrVal));
}

// Unwraps as TextOf does, and gives 0 for any type but the two 32-bit integers. An unsigned value
// keeps its bits: 404 stays 404, while 0x800C0005 becomes -2146697211.
long LongOf(const VARIANT* value) {
  if (value != nullptr && value->vt == (VT_BYREF | VT_VARIANT)) value = value->pvarVal;
  if (value == nullptr) return 0;
  if (value->vt == VT_I4) return value->lVal;
  if (value->vt == VT_UI4) return static_cast<long>(value->ulVal);
  return 0;
}

// The cancel flag is the event's by-reference argument, so the answer has to be written through
// the pointer; setting the VARIANT itself would not reach the control. VARIANT_TRUE is -1, not 1.
// An argument of another type is left alone.
void SetCancel(VARIANT& cancel) {
  if (cancel.vt == (VT_BYREF | VT_BOOL) && cancel.pboolVal != nullptr) *cancel.pboolVal = VARIANT_TRUE;
}

bool IsKeyMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

}  // namespace

// One object with one reference count behind all of these interfaces. The maker holds the first
// reference and the control takes its own through the site and the event connection, so End has to
// break those ties before the maker's Release can lead to deletion. A null m_browser means not
// started or already ended, and the methods that need the control check for it.
class Browser final : public IOleClientSite,
                      public IOleInPlaceSite,
                      public IOleInPlaceFrame,
                      public IDocHostUIHandler,
                      public IServiceProvider,
                      public IDownloadManager,
                      public IInternetSecurityManager,
                      public DWebBrowserEvents2 {
 public:
  Browser(HWND window, BrowserEvents events) : m_window(window), m_events(std::move(events)) {}

  bool Start();
  void End();
  bool Navigate(const std::wstring& location);
  bool ShowHtml(const std::wstring& html);
  void Zoom(int percent);
  void Stop() {
    if (m_browser != nullptr) m_browser->Stop();
  }
  void Fit();
  // IsChild covers descendants at any depth, so the windows the control nests inside ours count
  // too. Before Start has the control and after End the answer is false.
  bool Holds(HWND window) const { return m_browser != nullptr && (window == m_window || ::IsChild(m_window, window)); }
  bool OfferKey(MSG& message);
  FocusKind Focused() const;
  const BrowserEvents& Events() const { return m_events; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  // A plain increment, not an interlocked one: references are to be taken and dropped on the
  // thread that the control lives on.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The new count is kept in a local because the member is gone once the object has deleted
    // itself.
    const ULONG left = --m_references;
    if (left == 0) delete this;
    return left;
  }

  // IOleClientSite
  HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** moniker) override {
    if (moniker != nullptr) *moniker = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override {
    if (container != nullptr) *container = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShowWindow(WINBOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow, of the in-place site and the frame
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    // This one override answers for both the in-place site and the frame, since each derives from
    // IOleWindow; the control therefore sees the same window in both roles.
    if (window == nullptr) return E_POINTER;
    *window = m_window;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(WINBOOL) override { return E_NOTIMPL; }

  // IOleInPlaceSite
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                             LPRECT clip, LPOLEINPLACEFRAMEINFO info) override;
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(WINBOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }

  // IOleInPlaceUIWindow and IOleInPlaceFrame: no menus, no tool space.
  HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
  HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
  HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EnableModeless(WINBOOL) override { return S_OK; }
  // S_FALSE says that the frame did not use the key, so its handling goes on.
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

  // IDocHostUIHandler: no context menu, no border, no scroll bars.
  HRESULT STDMETHODCALLTYPE ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) override { return S_OK; }
  // The flags are asked for by the control when it sets up a document's display; the scroll bars
  // and the 3D border are turned off here and not through the window's styles.
  HRESULT STDMETHODCALLTYPE GetHostInfo(DOCHOSTUIINFO* info) override {
    if (info == nullptr) return E_POINTER;
    info->dwFlags =
        DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO | DOCHOSTUIFLAG_DISABLE_HELP_MENU | DOCHOSTUIFLAG_DIALOG;
    info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                                   IOleInPlaceUIWindow*) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE HideUI() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE UpdateUI() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnDocWindowActivate(WINBOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(WINBOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, WINBOOL) override { return S_OK; }
  // S_FALSE leaves the key to the control's own handling; S_OK would swallow it.
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, const GUID*, DWORD) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE GetOptionKeyPath(LPOLESTR* key, DWORD) override {
    if (key != nullptr) *key = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetDropTarget(IDropTarget*, IDropTarget** target) override {
    if (target != nullptr) *target = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetExternal(IDispatch** external) override {
    if (external != nullptr) *external = nullptr;
    return E_NOTIMPL;
  }
  // S_FALSE with a null result means that the URL stays as it was. Verdicts on navigation are
  // given in BeforeNavigate2, not here.
  HRESULT STDMETHODCALLTYPE TranslateUrl(DWORD, LPWSTR, LPWSTR* out) override {
    if (out != nullptr) *out = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE FilterDataObject(IDataObject*, IDataObject** out) override {
    if (out != nullptr) *out = nullptr;
    return S_FALSE;
  }

  // IServiceProvider: the download manager and the security manager are ours.
  HRESULT STDMETHODCALLTYPE QueryService(REFGUID service, REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    // Both services are this same object, so QueryInterface picks the right base by the interface
    // asked for and adds the reference that the caller must release. Any other service is refused
    // with the result already null.
    if (IsEqualGUID(service, kDownloadManager) || IsEqualGUID(service, SID_SInternetSecurityManager)) {
      return QueryInterface(iid, object);
    }
    return E_NOINTERFACE;
  }

  // IDownloadManager: nothing is downloaded.
  HRESULT STDMETHODCALLTYPE Download(IMoniker*, IBindCtx*, DWORD, LONG, BINDINFO*, LPCOLESTR, LPCOLESTR,
                                     UINT) override {
    // Failing here stops the transfer before any bytes are fetched by this manager; the
    // FileDownload event in Invoke is cancelled separately.
    return E_ACCESSDENIED;
  }

  // IInternetSecurityManager: the backend's answers on URL actions and
  // zones; everything else is the system's own manager's.
  HRESULT STDMETHODCALLTYPE SetSecuritySite(IInternetSecurityMgrSite*) override { return INET_E_DEFAULT_ACTION; }
  HRESULT STDMETHODCALLTYPE GetSecuritySite(IInternetSecurityMgrSite** site) override {
    if (site != nullptr) *site = nullptr;
    return INET_E_DEFAULT_ACTION;
  }
  HRESULT STDMETHODCALLTYPE MapUrlToZone(LPCWSTR url, DWORD* zone, DWORD) override;
  HRESULT STDMETHODCALLTYPE GetSecurityId(LPCWSTR, BYTE*, DWORD*, DWORD_PTR) override { return INET_E_DEFAULT_ACTION; }
  HRESULT STDMETHODCALLTYPE ProcessUrlAction(LPCWSTR url, DWORD action, BYTE* policy, DWORD policySize, BYTE* context,
                                             DWORD contextSize, DWORD, DWORD) override;
  // The out parameters are cleared even though the question is passed on, so that a caller never
  // frees or reads a stale pointer.
  HRESULT STDMETHODCALLTYPE QueryCustomPolicy(LPCWSTR, REFGUID, BYTE** policy, DWORD* policySize, BYTE*, DWORD,
                                              DWORD) override {
    if (policy != nullptr) *policy = nullptr;
    if (policySize != nullptr) *policySize = 0;
    return INET_E_DEFAULT_ACTION;
  }
  HRESULT STDMETHODCALLTYPE SetZoneMapping(DWORD, LPCWSTR, DWORD) override { return INET_E_DEFAULT_ACTION; }
  HRESULT STDMETHODCALLTYPE GetZoneMappings(DWORD, IEnumString** mappings, DWORD) override {
    if (mappings != nullptr) *mappings = nullptr;
    return INET_E_DEFAULT_ACTION;
  }

  // IDispatch, of the events' sink and of the site's ambient properties
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count != nullptr) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info != nullptr) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO*, UINT*) override;

 private:
  // Private, so that the object can be neither put on the stack nor deleted from outside: only
  // Release ends it.
  ~Browser() = default;

  bool IsTopLevel(IDispatch* frame) const;
  void OnDocumentComplete(IDispatch* frame, const std::wstring& url);
  bool LoadPendingHtml();

  // Starts at 1 for whoever calls new; that reference is given back by the Release in
  // DestroyBrowser or in MakeBrowser's failure path.
  ULONG m_references = 1;
  // Not owned: it is never destroyed here, may be gone before End runs, and is null for an object
  // from MakeBrowserSite.
  HWND m_window;
  BrowserEvents m_events;
  IOleObject* m_object = nullptr;
  IWebBrowser2* m_browser = nullptr;
  IConnectionPoint* m_point = nullptr;
  // What Advise gave for the event connection; 0 stands for not connected, which makes Start fail
  // and End skip Unadvise.
  DWORD m_cookie = 0;
  // A document of ours, shown once the empty document it goes into is there.
  std::wstring m_strPendingHtml;
  // Set by ShowHtml, and taken down by the load itself or by any later Navigate, so a document
  // that was overtaken by another navigation is not shown.
  bool m_bHtmlPending = false;
};

namespace {

// The browsers that started and have not ended. The pointers hold no reference, so End must take
// the object out before it can be deleted.
std::vector<Browser*>& LiveBrowsers() {
  static std::vector<Browser*> browsers;
  return browsers;
}

// Finds the browser whose window is the given one or contains it; null when the message belongs to
// some other window.
Browser* BrowserHolding(HWND window) {
  for (Browser* browser : LiveBrowsers()) {
    if (browser->Holds(window)) return browser;
  }
  return nullptr;
}

}  // namespace

// Each interface sits at its own address within the object, so every branch casts to the exact
// base before the pointer becomes void. IUnknown must be the same pointer each time, as COM
// compares identity by it, and is always taken from IOleClientSite. IDispatch comes from
// DWebBrowserEvents2, which serves the ambient properties as well as the events.
HRESULT Browser::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite)) {
    *object = static_cast<IOleClientSite*>(this);
  } else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceSite)) {
    *object = static_cast<IOleInPlaceSite*>(this);
  } else if (IsEqualIID(iid, IID_IOleInPlaceUIWindow) || IsEqualIID(iid, IID_IOleInPlaceFrame)) {
    *object = static_cast<IOleInPlaceFrame*>(this);
  } else if (IsEqualIID(iid, IID_IDocHostUIHandler)) {
    *object = static_cast<IDocHostUIHandler*>(this);
  } else if (IsEqualIID(iid, IID_IServiceProvider)) {
    *object = static_cast<IServiceProvider*>(this);
  } else if (IsEqualIID(iid, kDownloadManager)) {
    *object = static_cast<IDownloadManager*>(this);
  } else if (IsEqualIID(iid, IID_IInternetSecurityManager)) {
    *object = static_cast<IInternetSecurityManager*>(this);
  } else if (IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, DIID_DWebBrowserEvents2)) {
    *object = static_cast<DWebBrowserEvents2*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

// Called by the control while it is activated in place. It fills our whole client area and is
// clipped to the same rectangle.
HRESULT Browser::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                  LPRECT clip, LPOLEINPLACEFRAMEINFO info) {
  if (frame == nullptr || document == nullptr || position == nullptr || clip == nullptr || info == nullptr) {
    return E_POINTER;
  }
  *frame = static_cast<IOleInPlaceFrame*>(this);
  // The frame pointer handed out is a reference of its own, which the control releases.
  AddRef();
  *document = nullptr;
  ::GetClientRect(m_window, position);
  *clip = *position;
  info->fMDIApp = FALSE;
  // The frame is the top-level window above ours, though GetWindow gives m_window itself.
  info->hwndFrame = ::GetAncestor(m_window, GA_ROOT);
  info->haccel = nullptr;
  info->cAccelEntries = 0;
  return S_OK;
}

// Creates the control, ties it to this site, activates it in our window and connects the events,
// in that order. A failure returns at once with whatever was made so far still held, so the caller
// must call End after false just as after true.
bool Browser::Start() {
  if (!detail::EnterApartment()) return false;
  if (FAILED(::CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                reinterpret_cast<void**>(&m_object))) ||
      m_object == nullptr) {
    return false;
  }
  // The site has to be set before activation, since during DoVerb the control asks it for its
  // window, its rectangles and its host settings.
  if (FAILED(m_object->SetClientSite(static_cast<IOleClientSite*>(this)))) return false;
  RECT client;
  ::GetClientRect(m_window, &client);
  if (FAILED(m_object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, static_cast<IOleClientSite*>(this), 0, m_window,
                              &client))) {
    return false;
  }
  if (FAILED(m_object->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&m_browser))) ||
      m_browser == nullptr) {
    return false;
  }
  // Nothing of the network, whatever the documents ask: the ambient
  // download control says so to every document, read again from here on.
  if (FAILED(m_browser->put_Offline(VARIANT_TRUE))) return false;
  // The notice makes the control ask the site for the download control again, which Invoke answers
  // with kDownloadControl. It goes out before any navigation, so the first document is already
  // under it.
  IOleControl* control = nullptr;
  if (SUCCEEDED(m_object->QueryInterface(IID_IOleControl, reinterpret_cast<void**>(&control))) && control != nullptr) {
    control->OnAmbientPropertyChange(DISPID_AMBIENT_DLCONTROL);
    control->Release();
  }
  // The page's own windows and messages are not the control's to open.
  m_browser->put_RegisterAsBrowser(VARIANT_FALSE);
  m_browser->put_RegisterAsDropTarget(VARIANT_FALSE);
  IConnectionPointContainer* container = nullptr;
  if (SUCCEEDED(m_browser->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container))) &&
      container != nullptr) {
    if (SUCCEEDED(container->FindConnectionPoint(DIID_DWebBrowserEvents2, &m_point)) && m_point != nullptr) {
      // The cookie is reset on failure because the check below relies on it alone.
      if (FAILED(m_point->Advise(static_cast<DWebBrowserEvents2*>(this), &m_cookie))) m_cookie = 0;
    }
    container->Release();
  }
  // Without events nothing would ever say that the page is there.
  if (m_cookie == 0) return false;
  ::SetPropW(m_window, kBrowserProperty, this);
  // Entered last, so that key messages and resizing reach only a browser that has its control and
  // its events.
  LiveBrowsers().push_back(this);
  return true;
}

// Undoes Start from any point it got to: each pointer is checked, released and set to null, so a
// second call finds nothing left to do. The caller must hold a reference, as the control gives up
// its own on this object along the way.
void Browser::End() {
  // Out of the list first, so that a message handled during the shutdown below no longer finds
  // this browser.
  auto& live = LiveBrowsers();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  if (::IsWindow(m_window)) ::RemovePropW(m_window, kBrowserProperty);
  if (m_point != nullptr) {
    // Disconnected before the control is stopped and closed, so the events of its shutdown do not
    // come here.
    if (m_cookie != 0) m_point->Unadvise(m_cookie);
    m_point->Release();
    m_point = nullptr;
  }
  if (m_browser != nullptr) {
    m_browser->Stop();
    m_browser->Release();
    m_browser = nullptr;
  }
  if (m_object != nullptr) {
    // Closed while the site is still set, without saving; clearing the site afterwards makes the
    // control drop its reference to this object, which would otherwise keep both alive.
    m_object->Close(OLECLOSE_NOSAVE);
    m_object->SetClientSite(nullptr);
    m_object->Release();
    m_object = nullptr;
  }
  // The callbacks go with what they captured. A control that still asks the security manager is
  // then refused, as an empty urlAction disallows and an empty untrusted means the untrusted zone.
  m_events = {};
}

// True means only that the control accepted the request; the page's arrival or failure comes later
// through Invoke. BeforeNavigate2 is raised for these navigations too, so mayNavigate can still
// cancel them.
bool Browser::Navigate(const std::wstring& location) {
  if (m_browser == nullptr) return false;
  // A new navigation overtakes a document still waiting to be shown.
  m_bHtmlPending = false;
  BSTR url = ::SysAllocStringLen(location.data(), static_cast<UINT>(location.size()));
  if (url == nullptr) return false;
  VARIANT empty;
  ::VariantInit(&empty);
  // The empty VARIANTs stand for no flags, no target frame, no post data and no extra headers.
  const HRESULT hr = m_browser->Navigate(url, &empty, &empty, &empty, &empty);
  ::SysFreeString(url);
  return SUCCEEDED(hr);
}

// Loading needs a document to load into, so the empty page is navigated to first and the text
// waits until OnDocumentComplete calls LoadPendingHtml. The flag is set after Navigate because
// Navigate clears it.
bool Browser::ShowHtml(const std::wstring& html) {
  if (!Navigate(kBlankLocation)) return false;
  m_strPendingHtml = html;
  m_bHtmlPending = true;
  return true;
}

// The document of ours goes into the empty document through its stream
// interface, as UTF-16 text with its byte-order mark.
bool Browser::LoadPendingHtml() {
  // Taken down before the load, so that a further completion event of the same document is passed
  // on and does not load the text again.
  m_bHtmlPending = false;
  IDispatch* document = nullptr;
  if (FAILED(m_browser->get_Document(&document)) || document == nullptr) return false;
  IPersistStreamInit* persist = nullptr;
  bool loaded = false;
  if (SUCCEEDED(document->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist))) &&
      persist != nullptr) {
    const std::wstring text = L"\xFEFF" + m_strPendingHtml;
    // Counted without a terminating null: for "<p>" that is the mark and three characters, 4 times
    // 2, or 8 bytes.
    const SIZE_T bytes = text.size() * sizeof(wchar_t);
    if (HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes)) {
      if (void* at = ::GlobalLock(memory)) {
        std::copy_n(reinterpret_cast<const char*>(text.data()), bytes, static_cast<char*>(at));
        ::GlobalUnlock(memory);
        IStream* stream = nullptr;
        // TRUE hands the memory to the stream, which frees it on its last release; it is freed by
        // hand only where no stream was made.
        if (SUCCEEDED(::CreateStreamOnHGlobal(memory, TRUE, &stream)) && stream != nullptr) {
          loaded = SUCCEEDED(persist->InitNew()) && SUCCEEDED(persist->Load(stream));
          stream->Release();
        } else {
          ::GlobalFree(memory);
        }
      } else {
        ::GlobalFree(memory);
      }
    }
    persist->Release();
  }
  document->Release();
  m_strPendingHtml.clear();
  return loaded;
}

// The percentage goes in as a 32-bit integer, 100 being the natural size and 150 half as large
// again. Without a control nothing happens, and the zoom is not remembered for later.
void Browser::Zoom(int percent) {
  if (m_browser == nullptr) return;
  VARIANT in;
  ::VariantInit(&in);
  in.vt = VT_I4;
  in.lVal = percent;
  m_browser->ExecWB(kOpticalZoom, OLECMDEXECOPT_DONTPROMPTUSER, &in, nullptr);
}

// Gives the control the window's present client area as both position and clip; a client area of
// 800 by 600 gives 0, 0, 800, 600. It has to be called after each change of size, as the control
// does not follow the window by itself.
void Browser::Fit() {
  if (m_object == nullptr) return;
  IOleInPlaceObject* inPlace = nullptr;
  if (FAILED(m_object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace))) ||
      inPlace == nullptr) {
    return;
  }
  RECT client;
  ::GetClientRect(m_window, &client);
  inPlace->SetObjectRects(&client, &client);
  inPlace->Release();
}

// Lets the control try the message as one of its accelerators. True means that it used the key up;
// false, also given when there is no control, leaves the message to go its usual way.
bool Browser::OfferKey(MSG& message) {
  IOleInPlaceActiveObject* active = nullptr;
  if (m_browser == nullptr ||
      FAILED(m_browser->QueryInterface(IID_IOleInPlaceActiveObject, reinterpret_cast<void**>(&active))) ||
      active == nullptr) {
    return false;
  }
  // Enter and Escape are the page's as keys, not as the control's own
  // accelerators: they go to the page, and then to the dialog manager.
  const bool dialogKey = message.message == WM_KEYDOWN && (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE);
  const bool taken = !dialogKey && active->TranslateAccelerator(&message) == S_OK;
  active->Release();
  return taken;
}

// Reads the active element of the top document and sorts it by tag name, without regard to case.
// Each step that fails, and each tag not listed, leaves kNone; so does focus inside a frame, where
// the active element is the frame itself.
FocusKind Browser::Focused() const {
  if (m_browser == nullptr) return FocusKind::kNone;
  IDispatch* dispatch = nullptr;
  if (FAILED(m_browser->get_Document(&dispatch)) || dispatch == nullptr) return FocusKind::kNone;
  FocusKind kind = FocusKind::kNone;
  IHTMLDocument2* document = nullptr;
  if (SUCCEEDED(dispatch->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&document))) &&
      document != nullptr) {
    IHTMLElement* element = nullptr;
    if (SUCCEEDED(document->get_activeElement(&element)) && element != nullptr) {
      BSTR tag = nullptr;
      if (SUCCEEDED(element->get_tagName(&tag)) && tag != nullptr) {
        const std::wstring name(tag, ::SysStringLen(tag));
        auto is = [&](const wchar_t* other) { return ::lstrcmpiW(name.c_str(), other) == 0; };
        if (is(L"INPUT")) {
          kind = FocusKind::kTextField;
        } else if (is(L"TEXTAREA")) {
          kind = FocusKind::kTextArea;
        } else if (is(L"BUTTON")) {
          kind = FocusKind::kButton;
        } else if (is(L"A")) {
          kind = FocusKind::kLink;
        } else if (is(L"SELECT")) {
          kind = FocusKind::kSelect;
        } else if (is(L"OBJECT") || is(L"EMBED") || is(L"VIDEO") || is(L"AUDIO")) {
          kind = FocusKind::kMovie;
        }
        ::SysFreeString(tag);
      }
      element->Release();
    }
    document->Release();
  }
  dispatch->Release();
  return kind;
}

// Two interface pointers to one COM object may differ, so both sides are asked for IUnknown and
// those are compared. The null check keeps two failed queries from counting as equal.
bool Browser::IsTopLevel(IDispatch* frame) const {
  if (frame == nullptr || m_browser == nullptr) return false;
  IUnknown* mine = nullptr;
  IUnknown* theirs = nullptr;
  m_browser->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&mine));
  frame->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&theirs));
  const bool same = mine != nullptr && mine == theirs;
  if (mine != nullptr) mine->Release();
  if (theirs != nullptr) theirs->Release();
  return same;
}

// For a document of ours the load comes before the callback, which then gets the empty page's URL,
// since that is what was navigated to. Frames inside the page are reported too, with topLevel
// false.
void Browser::OnDocumentComplete(IDispatch* frame, const std::wstring& url) {
  const bool topLevel = IsTopLevel(frame);
  // The empty document that a document of ours goes into is not complete
  // until ours is in it.
  if (topLevel && m_bHtmlPending) LoadPendingHtml();
  if (m_events.documentComplete) m_events.documentComplete(url, topLevel);
}

// A URL the backend calls untrusted is put in the untrusted zone; for any other the default answer
// leaves the zone to the system's own manager.
HRESULT Browser::MapUrlToZone(LPCWSTR url, DWORD* zone, DWORD) {
  if (url == nullptr || zone == nullptr) return E_POINTER;
  // Unanswered (the backend gone), nothing is trusted.
  if (m_events.untrusted && !m_events.untrusted(url)) return INET_E_DEFAULT_ACTION;
  *zone = URLZONE_UNTRUSTED;
  return S_OK;
}

// A refused action is answered as the system's own manager answers one.
HRESULT Browser::ProcessUrlAction(LPCWSTR url, DWORD action, BYTE* policy, DWORD policySize, BYTE* context,
                                  DWORD contextSize, DWORD, DWORD) {
  ControlClass control{};
  // The context is read as a control's class only when its size matches exactly; otherwise the
  // backend gets null. The bytes are copied out because a byte pointer promises no alignment.
  const bool namesControl = context != nullptr && contextSize == sizeof(ControlClass);
  if (namesControl) std::copy_n(context, sizeof control, reinterpret_cast<BYTE*>(&control));
  // With no callback or no URL there is nobody to ask or nothing to ask about, and the action is
  // refused.
  const ActionPolicy answer = m_events.urlAction && url != nullptr
                                  ? m_events.urlAction(url, action, namesControl ? &control : nullptr)
                                  : ActionPolicy::kDisallow;
  if (answer == ActionPolicy::kDefault) return INET_E_DEFAULT_ACTION;
  const DWORD value = answer == ActionPolicy::kAllow ? URLPOLICY_ALLOW : URLPOLICY_DISALLOW;
  // The policy is a DWORD, so a buffer under 4 bytes is left untouched and the return value alone
  // carries the answer.
  if (policy != nullptr && policySize >= sizeof value)
    std::copy_n(reinterpret_cast<const BYTE*>(&value), sizeof value, policy);
  return answer == ActionPolicy::kAllow ? S_OK : S_FALSE;
}

// The site's ambient properties are asked for by their (negative) numbers;
// the arguments of an event arrive last first.
HRESULT Browser::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                        UINT*) {
  // Answered ahead of the checks on params and m_browser, because the control may ask while Start
  // is still running and m_browser is not set yet.
  if (member == DISPID_AMBIENT_DLCONTROL && (flags & DISPATCH_PROPERTYGET) != 0) {
    if (result == nullptr) return E_POINTER;
    ::VariantInit(result);
    result->vt = VT_I4;
    result->lVal = kDownloadControl;
    return S_OK;
  }
  // Every other ambient property is the control's own default.
  if (member < 0) return DISP_E_MEMBERNOTFOUND;
  // Events that come before Start has the browser interface, or after End, are accepted and
  // ignored.
  if (params == nullptr || m_browser == nullptr) return S_OK;
  // With n arguments, the parameter numbered i from 0 is at args[n - 1 - i]. Each case checks the
  // count before it indexes, so an event of an unexpected shape is ignored.
  VARIANT* args = params->rgvarg;
  const UINT count = params->cArgs;
  // The sink may be ended by what an event leads to: it lives until the
  // event's end.
  AddRef();
  switch (member) {
    case DISPID_BEFORENAVIGATE2:
      // Seven parameters, with the frame first at args[6], the URL at args[5] and the cancel flag
      // last at args[0]. Without a mayNavigate callback the navigation is cancelled.
      if (count == 7) {
        const bool topLevel = IsTopLevel(args[6].vt == VT_DISPATCH ? args[6].pdispVal : nullptr);
        if (!m_events.mayNavigate || !m_events.mayNavigate(TextOf(&args[5]), topLevel)) SetCancel(args[0]);
      }
      break;
    case DISPID_DOCUMENTCOMPLETE:
      if (count == 2) OnDocumentComplete(args[1].vt == VT_DISPATCH ? args[1].pdispVal : nullptr, TextOf(&args[0]));
      break;
    case DISPID_NAVIGATEERROR:
      // The frame is at args[4], the URL at args[3] and the status code at args[1]; the code is an
      // HTTP status such as 404 or a negative HRESULT.
      if (count == 5) {
        // No error page of the control's: the page stays as it is.
        SetCancel(args[0]);
        const bool topLevel = IsTopLevel(args[4].vt == VT_DISPATCH ? args[4].pdispVal : nullptr);
        if (m_events.navigateError) m_events.navigateError(TextOf(&args[3]), topLevel, LongOf(&args[1]));
      }
      break;
    // No window of the page's own, and nothing downloaded.
    case DISPID_NEWWINDOW2:
      if (count == 2) SetCancel(args[0]);
      break;
    case DISPID_NEWWINDOW3:
      // Cancel is the second of five parameters here, so it is at 5 - 1 - 1 = 3 and not at 0 as in
      // NewWindow2.
      if (count == 5) SetCancel(args[3]);
      break;
    case DISPID_FILEDOWNLOAD:
      if (count == 2) SetCancel(args[0]);
      break;
    default:
      break;
  }
  // This may delete the object, so no member may be touched after it.
  Release();
  return S_OK;
}

namespace detail {

// To be asked before a message is dispatched; true means that the control has used the key.
bool OfferToBrowser(MSG& message) {
  if (!IsKeyMessage(message.message)) return false;
  Browser* browser = BrowserHolding(message.hwnd);
  return browser != nullptr && browser->OfferKey(message);
}

// The counterpart for Enter and Escape, which OfferKey holds back. It runs after the page has
// handled the key, so the focus reported is the one the page left, and a browser ended by that key
// is no longer found.
void AfterDispatch(const MSG& message) {
  if (message.message != WM_KEYDOWN || (message.wParam != VK_RETURN && message.wParam != VK_ESCAPE)) return;
  Browser* browser = BrowserHolding(message.hwnd);
  if (browser == nullptr || !browser->Events().pageHadKey) return;
  browser->Events().pageHadKey(message.wParam == VK_RETURN, browser->Focused());
}

// Looks only at the given window's own property, unlike BrowserHolding, so a child window finds
// nothing. Null means that no browser is running there.
void FitBrowserIn(HWND window) {
  if (auto* browser = static_cast<Browser*>(::GetPropW(window, kBrowserProperty))) browser->Fit();
}

}  // namespace detail

// The result carries the maker's reference and is to be given back through DestroyBrowser. Null
// means no such window or a failed start.
Browser* MakeBrowser(Handle window, BrowserEvents events) {
  const HWND hwnd = reinterpret_cast<HWND>(window);
  if (!::IsWindow(hwnd)) return nullptr;
  auto* browser = new Browser(hwnd, std::move(events));
  if (!browser->Start()) {
    // End comes before Release even here: a control made halfway may already hold references to
    // this object, and Release alone would not free it.
    browser->End();
    browser->Release();
    return nullptr;
  }
  return browser;
}

// A site without a window or a control, for use by its interfaces alone. It is never started, so
// events are ignored, while the security answers and the download control still work. The cast
// fixes which base the void pointer stands for: the caller must take it back as IOleClientSite or
// IUnknown, and owns its one reference.
void* MakeBrowserSite(BrowserEvents events) {
  return static_cast<IOleClientSite*>(new Browser(nullptr, std::move(events)));
}

// Null is accepted. The object may outlive this call when an event is still being handled, as
// Invoke holds a reference of its own until it returns.
void DestroyBrowser(Browser* browser) {
  if (browser == nullptr) return;
  browser->End();
  browser->Release();
}

bool NavigateBrowser(Browser& browser, const std::wstring& location) { return browser.Navigate(location); }
bool ShowHtml(Browser& browser, const std::wstring& html) { return browser.ShowHtml(html); }
void ZoomBrowser(Browser& browser, int percent) { browser.Zoom(percent); }
void StopBrowser(Browser& browser) { browser.Stop(); }

}  // namespace win32_backend::sys
