// The control host, the same in every backend. The text given to a host names
// a registered ProgID (that control is created) or anything else, which is a
// location for the web browser control (or, after kHtmlDocumentPrefix, a
// document of the program's own for it): the host creates the browser,
// attaches it and navigates it there, and a browser that cannot navigate
// there counts as not created. Each host holds one reference to its
// control until it is destroyed or gets another one.

#include <map>

#include "platform/ax_host.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/sys_string.h"
#include "platform/com/web_browser.h"
#include "platform/hosted_control.h"
#include "platform/page_ui.h"

namespace {

std::map<HWND, CComPtr<IUnknown>>& HostedControls() {
  static std::map<HWND, CComPtr<IUnknown>> controls;
  return controls;
}

std::map<HWND, CComPtr<IPageUI>>& UIHandlers() {
  static std::map<HWND, CComPtr<IPageUI>> handlers;
  return handlers;
}

// Hosts that are gone without their destroy message (a reset of the window
// system drops windows silently) release their controls here.
template <class Map>
void ForgetVanished(Map& hosts) {
  for (auto it = hosts.begin(); it != hosts.end();) {
    it = ::IsWindow(it->first) ? std::next(it) : hosts.erase(it);
  }
}

void ForgetVanishedHosts() {
  ForgetVanished(HostedControls());
  ForgetVanished(UIHandlers());
}

HRESULT Attach(HWND host, IUnknown* control) {
  CComPtr<IHostedControl> hosted;
  if (SUCCEEDED(control->QueryInterface(IID_IHostedControl, reinterpret_cast<void**>(&hosted)))) {
    return hosted->AttachToHost(host);
  }
  return S_OK;  // a control without a window of its own
}

}  // namespace

HRESULT AxHostCreateControl(HWND host, const wchar_t* text) {
  ForgetVanishedHosts();
  if (!::IsWindow(host)) return E_INVALIDARG;
  if (!text) return E_POINTER;
  HostedControls().erase(host);  // a new control replaces the old one

  CLSID clsid{};
  const bool named = !HtmlDocumentOf(text) && SUCCEEDED(CLSIDFromProgID(text, &clsid));
  CComPtr<IUnknown> control;
  HRESULT hr = CoCreateInstance(named ? clsid : CLSID_WebBrowser, nullptr, CLSCTX_ALL, IID_IUnknown,
                                reinterpret_cast<void**>(&control));
  if (FAILED(hr)) return hr;
  hr = Attach(host, control);
  if (FAILED(hr)) return hr;
  HostedControls()[host] = control;

  if (!named) {
    CComPtr<IWebBrowser2> browser;
    hr = control->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser));
    if (SUCCEEDED(hr)) {
      BSTR location = SysAllocString(text);
      hr = browser->Navigate(location);
      SysFreeString(location);
    }
    // A browser that cannot go to its location would never complete a
    // document: the creation has failed, and the host keeps no control.
    if (FAILED(hr)) HostedControls().erase(host);
  }
  return hr;
}

HRESULT AxHostQueryControl(HWND host, const IID& iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  ForgetVanishedHosts();
  auto it = HostedControls().find(host);
  if (it == HostedControls().end() || !it->second) return E_FAIL;
  return it->second->QueryInterface(iid, object);
}

void AxHostWindowDestroyed(HWND host) {
  // Out of the maps first: releasing may run code that looks at them.
  CComPtr<IPageUI> handler;
  if (auto it = UIHandlers().find(host); it != UIHandlers().end()) {
    handler = std::move(it->second);
    UIHandlers().erase(it);
  }
  auto& controls = HostedControls();
  auto it = controls.find(host);
  if (it == controls.end()) return;
  CComPtr<IUnknown> control = std::move(it->second);
  controls.erase(it);
}

HRESULT AxHostSetExternalUIHandler(HWND host, IPageUI* handler) {
  ForgetVanishedHosts();
  if (!::IsWindow(host)) return E_INVALIDARG;
  if (handler == nullptr) {
    UIHandlers().erase(host);
  } else {
    UIHandlers()[host] = handler;
  }
  return S_OK;
}

IPageUI* AxHostExternalUIHandler(HWND host) {
  auto it = UIHandlers().find(host);
  if (it == UIHandlers().end() || !::IsWindow(host)) return nullptr;
  it->second->AddRef();
  return it->second.p;
}
