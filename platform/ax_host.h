#pragma once
// The control host behind the "AtlAxWin" window class: what a host child
// window does with the control it holds, written once over the browser
// and Flash classes that the backend offers; the ATL/WTL layer's CAxWindow
// forwards to them.

#include <optional>
#include <string_view>

#include "platform/com/guid.h"
#include "platform/window_system.h"

// The text of a host that is an HTML document of the program's own, after
// this prefix (as the system's host takes "MSHTML:<html>...").
inline constexpr wchar_t kHtmlDocumentPrefix[] = L"mshtml:";

// The document in such a text (the prefix in any letter case); nothing for
// any other text.
inline std::optional<std::wstring_view> HtmlDocumentOf(std::wstring_view text) {
  const std::wstring_view prefix = kHtmlDocumentPrefix;
  if (text.size() < prefix.size()) return std::nullopt;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const wchar_t c = text[i] >= L'A' && text[i] <= L'Z' ? static_cast<wchar_t>(text[i] - L'A' + L'a') : text[i];
    if (c != prefix[i]) return std::nullopt;
  }
  return text.substr(prefix.size());
}

// Creates the control that `text` names in the host window `host`. A plain
// file path yields the web browser control, made visible and navigated to
// that path; it shows no scroll bars when the host window has no scroll-bar
// style. A text that begins with kHtmlDocumentPrefix (in any letter case)
// yields the browser showing the HTML document that follows, at the
// location "about:blank", with its DocumentComplete as for a page. A
// failure status when nothing could be created.
HRESULT AxHostCreateControl(HWND host, const wchar_t* text);

// Asks the control hosted in `host` for interface `iid`: S_OK with an
// AddRef'ed pointer in *object, E_NOINTERFACE (or E_FAIL when the host holds
// no control) with null, E_POINTER when `object` is null.
HRESULT AxHostQueryControl(HWND host, const IID& iid, void** object);

// The host window is being destroyed (its WM_DESTROY): the control it holds
// is released, and so is its UI handler.
void AxHostWindowDestroyed(HWND host);

// What the host's control shows of its page in the program's own dialogs
// goes to `handler` (page_ui.h), which the host holds a reference to until
// it is destroyed or gets another; null for none.
struct IPageUI;
HRESULT AxHostSetExternalUIHandler(HWND host, IPageUI* handler);
// The host's UI handler, AddRef'ed, or null.
IPageUI* AxHostExternalUIHandler(HWND host);
