#pragma once
// The web browser control as the program sees it: the IWebBrowser2 interface
// it holds, and the DWebBrowserEvents2 events it connects a sink to.

#include "platform/com/dispatch.h"

// DWebBrowserEvents2 member: a document (the page or one of its frames) has
// been loaded. Arguments, first to last: VT_DISPATCH, the browser or frame
// whose document completed; VT_VARIANT | VT_BYREF, the document's URL (a
// VT_BSTR).
inline constexpr DISPID DISPID_DOCUMENTCOMPLETE = 259;

// ExecWB commands and options, and the status of one the browser does not
// carry out.
enum OLECMDID : int {
  OLECMDID_OPTICAL_ZOOM = 63,  // in: VT_I4, the page's zoom in percent (10 to 1000)
};
enum OLECMDEXECOPT : int {
  OLECMDEXECOPT_DODEFAULT = 0,
  OLECMDEXECOPT_DONTPROMPTUSER = 2,
};
inline constexpr HRESULT OLECMDERR_E_NOTSUPPORTED = static_cast<HRESULT>(0x80040100);

struct IWebBrowser2 : IDispatch {
  static constexpr const IID& kIid = IID_IWebBrowser2;

  // Loads `url` (a plain file path or a URL). Completion is reported later,
  // as DocumentComplete events through the thread's message queue.
  virtual HRESULT Navigate(BSTR url) = 0;
  // The location of the current top-level document.
  virtual HRESULT get_LocationURL(BSTR* url) = 0;
  // Stops what the page is doing: its scripts no longer run.
  virtual HRESULT Stop() = 0;
  // Carries out a command of the browser's: OLECMDID_OPTICAL_ZOOM zooms the
  // page, for its later documents too. E_INVALIDARG for an argument out of
  // its range, OLECMDERR_E_NOTSUPPORTED for another command.
  virtual HRESULT ExecWB(OLECMDID command, OLECMDEXECOPT option, VARIANT* in, VARIANT* out) = 0;

 protected:
  ~IWebBrowser2() = default;
};

// The event interface: a dispatch interface, its members called through
// Invoke only.
struct DWebBrowserEvents2 : IDispatch {
  static constexpr const IID& kIid = DIID_DWebBrowserEvents2;

 protected:
  ~DWebBrowserEvents2() = default;
};
