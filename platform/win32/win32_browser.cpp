#include "platform/win32/win32_browser.h"

#include <memory>
#include <optional>

#include "platform/browser_control.h"
#include "platform/com/class_registry.h"
#include "platform/com/guarded.h"
#include "platform/os/text.h"
#include "platform/web/navigation_policy.h"
#include "platform/web/package_site.h"
#include "platform/web/site_uri.h"
#include "platform/win32/system/system_browser.h"
#include "platform/win32/win32_state.h"

namespace win32_backend {
namespace {

constexpr std::wstring_view kFileScheme = L"file:";

wchar_t Lower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool SameFolder(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// The plain path that the engine's URL of a local file names: a path as it
// is, or a file URL ("file:///C:/folder/name", its escapes decoded, its
// slashes the system's separators). Nothing for a URL of anything else.
std::optional<std::wstring> LocalPathOf(std::wstring_view url) {
  if (url.size() >= 3 && url[1] == L':' && (url[2] == L'\\' || url[2] == L'/')) return std::wstring(url);
  if (url.size() < kFileScheme.size() || !SameFolder(url.substr(0, kFileScheme.size()), kFileScheme)) {
    return std::nullopt;
  }
  std::wstring_view rest = url.substr(kFileScheme.size());
  while (!rest.empty() && rest.front() == L'/') rest.remove_prefix(1);
  const std::optional<std::string> decoded = web::PercentDecoded(os::ToUtf8(rest));
  if (!decoded) return std::nullopt;
  std::wstring path = os::FromUtf8(*decoded);
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  return path;
}

web::FocusedElement ElementOf(sys::FocusKind kind) {
  switch (kind) {
    case sys::FocusKind::kNone:
      return web::FocusedElement::kNone;
    case sys::FocusKind::kTextField:
      return web::FocusedElement::kTextField;
    case sys::FocusKind::kTextArea:
      return web::FocusedElement::kTextArea;
    case sys::FocusKind::kButton:
      return web::FocusedElement::kButton;
    case sys::FocusKind::kLink:
      return web::FocusedElement::kLink;
    case sys::FocusKind::kSelect:
      return web::FocusedElement::kSelect;
    case sys::FocusKind::kMovie:
      return web::FocusedElement::kMovie;
  }
  return web::FocusedElement::kNone;
}

class Browser final : public browser::BrowserControl {
 public:
  Browser() = default;

 private:
  ~Browser() override { ViewGone(); }

  HRESULT AttachView(HWND window) override;
  HRESULT NavigateTo(const std::wstring& location) override;
  HRESULT ShowDocument(const std::wstring& html) override;
  void ZoomPage(int percent) override {
    if (m_view != nullptr) sys::ZoomBrowser(*m_view, percent);
  }
  void StopPage() override {
    if (m_view != nullptr) sys::StopBrowser(*m_view);
  }
  void ViewGone() override {
    sys::DestroyBrowser(m_view);
    m_view = nullptr;
  }

  bool MayNavigate(const std::wstring& url);
  void OnDocumentComplete(const std::wstring& url, bool topLevel);

  sys::Browser* m_view = nullptr;
  web::PackageSite m_site;
  std::wstring m_strFolder;  // the entry page's, with its final separator
  bool m_bPageLoaded = false;
  bool m_bOwnDocument = false;
};

HRESULT Browser::AttachView(HWND window) {
  const sys::Handle real = detail::RealWindowOf(window);
  if (real == 0) return E_FAIL;
  sys::BrowserEvents events;
  events.mayNavigate = [this](const std::wstring& url, bool) { return MayNavigate(url); };
  events.documentComplete = [this](const std::wstring& url, bool topLevel) { OnDocumentComplete(url, topLevel); };
  // A page that cannot be shown counts as complete, as one whose engine
  // ended does on the desktop; a frame that cannot is the page's own affair.
  events.navigateError = [this](const std::wstring&, bool topLevel, long) {
    if (topLevel) QueueDocumentComplete(nullptr, Location());
  };
  events.pageHadKey = [this](bool enter, sys::FocusKind focused) {
    web::PageKeyReport report;
    report.key = enter ? web::PageKey::kEnter : web::PageKey::kEscape;
    report.focused = ElementOf(focused);
    PageHadKey(report);
  };
  m_view = sys::MakeBrowser(real, std::move(events));
  return m_view != nullptr ? S_OK : E_FAIL;
}

HRESULT Browser::NavigateTo(const std::wstring& location) {
  if (m_view == nullptr) return E_FAIL;
  // A location that names no page in a folder cannot be shown: the
  // navigation fails at once rather than never completing.
  if (!m_site.Serve(location)) return E_INVALIDARG;
  m_strFolder = location.substr(0, location.rfind(L'\\') + 1);
  m_bPageLoaded = false;
  m_bOwnDocument = false;
  SetLocation(location);
  DocumentStarted();
  return sys::NavigateBrowser(*m_view, location) ? S_OK : E_FAIL;
}

HRESULT Browser::ShowDocument(const std::wstring& html) {
  if (m_view == nullptr) return E_FAIL;
  m_bOwnDocument = true;
  DocumentStarted();
  return sys::ShowHtml(*m_view, html) ? S_OK : E_FAIL;
}

// The verdict of the package's rules, on the URL as the package site
// names the file; a file that the site would not serve is not shown either.
bool Browser::MayNavigate(const std::wstring& url) {
  return com::Guarded([&] {
           if (m_bOwnDocument && url == browser::kDocumentLocation) return S_OK;
           std::string uri = os::ToUtf8(url);
           if (const std::optional<std::wstring> path = LocalPathOf(url)) {
             const std::size_t separator = path->rfind(L'\\');
             if (separator == std::wstring::npos ||
                 !SameFolder(std::wstring_view(*path).substr(0, separator + 1), m_strFolder)) {
               return S_FALSE;
             }
             uri = m_site.Origin() + "/" + web::EscapedFileName(os::ToNativeName(path->substr(separator + 1)));
           }
           web::Navigation navigation;
           navigation.uri = uri;
           navigation.pageLoaded = m_bPageLoaded;
           if (web::JudgeNavigation(m_site, navigation) != web::NavigationVerdict::kFollow) return S_FALSE;
           return m_site.FileFor(uri) ? S_OK : S_FALSE;
         }) == S_OK;
}

void Browser::OnDocumentComplete(const std::wstring& url, bool topLevel) {
  if (topLevel) {
    m_bPageLoaded = true;
    QueueDocumentComplete(nullptr, Location());
    return;
  }
  const std::optional<std::wstring> path = LocalPathOf(url);
  const std::wstring location = path ? *path : url;
  com::Guarded([&] {
    CComPtr<IDispatch> frame;
    frame.Attach(new browser::Frame(location));
    QueueDocumentComplete(std::move(frame), location);
    return S_OK;
  });
}

HRESULT CreateBrowser(REFIID iid, void** object) { return com::CreateObject<Browser>(iid, object); }

}  // namespace

void RegisterBrowserClass() {
  com::RegisterClass({L"Shell.Explorer.2", CLSID_WebBrowser, CLSCTX_INPROC_SERVER, CreateBrowser});
}

}  // namespace win32_backend
