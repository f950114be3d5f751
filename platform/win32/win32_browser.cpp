/*
 * Hosts the system's browser view for one core window and holds its navigation to the package.
 * AttachView must succeed first, since NavigateTo and ShowDocument fail without a view. NavigateTo
 * then fixes the site, the folder and the flags that the view's callbacks read when they ask
 * whether a URL may be shown. Completions go back through QueueDocumentComplete, with a null
 * object for the page itself and a Frame object for a frame.
 */
#include "platform/win32/win32_browser.h"

#include <memory>
#include <optional>

#include "platform/browser_control.h"
#include "platform/com/class_registry.h"
#include "platform/com/guarded.h"
#include "platform/web/package_site.h"
#include "platform/win32/system/system_browser.h"
#include "platform/win32/win32_browser_walls.h"
#include "platform/win32/win32_navigation.h"
#include "platform/win32/win32_state.h"

namespace win32_backend {
namespace {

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
  // Reached only by a value outside the enumerators, which then counts as no focus.
  return web::FocusedElement::kNone;
}

class Browser final : public browser::BrowserControl {
 public:
  Browser() = default;

 private:
  // The view's callbacks hold this object and references to its members, so the view is destroyed
  // here, before the members are.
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
    // With the pointer cleared, later zooms and stops do nothing, and a navigation returns E_FAIL.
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
  // The site and folder go in by reference: they are still unset here, and the answers follow
  // whatever NavigateTo stores later.
  AnswerUrlQuestions(events, m_site, m_strFolder);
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
  // For "C:\pkg\index.html" the last separator is at 6, so the first 7 characters, "C:\pkg\", are
  // kept.
  m_strFolder = location.substr(0, location.rfind(L'\\') + 1);
  // Both flags are reset before the view navigates, so that a question raised during the call is
  // judged for the new page and not the last one.
  m_bPageLoaded = false;
  m_bOwnDocument = false;
  SetLocation(location);
  DocumentStarted();
  return sys::NavigateBrowser(*m_view, location) ? S_OK : E_FAIL;
}

HRESULT Browser::ShowDocument(const std::wstring& html) {
  if (m_view == nullptr) return E_FAIL;
  // Lets MayNavigate accept the program's own document location, and stays set until the next
  // NavigateTo.
  m_bOwnDocument = true;
  DocumentStarted();
  return sys::ShowHtml(*m_view, html) ? S_OK : E_FAIL;
}

// Nothing of the package's verdict may leave into the control's event.
bool Browser::MayNavigate(const std::wstring& url) {
  // Only S_OK allows the navigation: S_FALSE is a refusal, and a failure status from the guard
  // refuses too.
  return com::Guarded([&] {
           if (m_bOwnDocument && url == browser::kDocumentLocation) return S_OK;
           return MayShowInPackage(m_site, m_strFolder, m_bPageLoaded, url) ? S_OK : S_FALSE;
         }) == S_OK;
}

void Browser::OnDocumentComplete(const std::wstring& url, bool topLevel) {
  if (topLevel) {
    // From here on MayNavigate judges URLs as those of a loaded page; a frame's completion leaves
    // the flag alone.
    m_bPageLoaded = true;
    QueueDocumentComplete(nullptr, Location());
    return;
  }
  // A frame on a local file is reported by its plain path, any other by its URL unchanged.
  const std::optional<std::wstring> path = LocalPathOf(url);
  const std::wstring location = path ? *path : url;
  com::Guarded([&] {
    CComPtr<IDispatch> frame;
    // Attach takes the pointer over without adding a reference, and the move below hands it on.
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
