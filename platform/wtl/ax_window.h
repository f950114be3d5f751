#pragma once
// The control-host child window, as CAxWindow and the "AtlAxWin" window
// class provide it: a child window that holds one control, created from a
// text (a file path gives the web browser control on that page,
// kHtmlDocumentPrefix and HTML the browser on that document).

#include "platform/ax_host.h"  // kHtmlDocumentPrefix
#include "platform/com/guid.h"
#include "platform/wtl/window.h"

// The class name of the control-host window.
inline constexpr const wchar_t* kAxWinClassName = L"AtlAxWin";

// Registers the window class "AtlAxWin"; TRUE also when it is registered
// already.
BOOL AtlAxWinInit();

class CAxWindow : public CWindow {
 public:
  CAxWindow(HWND window = nullptr) : CWindow(window) {}  // NOLINT: as the platform's

  // Creates the control that `text` names in this host window. The result
  // of the host's creation; the caller finds a failure by QueryControl.
  HRESULT CreateControl(const wchar_t* text);

  // What the hosted control shows of its page in the program's own dialogs
  // goes to `handler` (page_ui.h); the host holds a reference to it.
  HRESULT SetExternalUIHandler(IPageUI* handler);

  // An interface of the hosted control (AddRef'ed), or a failure status
  // with null.
  HRESULT QueryControl(const IID& iid, void** object);
  template <class Q>
  HRESULT QueryControl(Q** object) {
    return QueryControl(Q::kIid, reinterpret_cast<void**>(object));
  }
};
