#pragma once
// <windows.h> for the system side of the Win32 backend, and what its files
// share: the reports that the windows give, and whether the backend is
// itself changing a window (then a window reports nothing of it).

#include <windows.h>

#include "platform/win32/system/system_windows.h"

namespace win32_backend::sys::detail {

const Reports& TheReports();

// While one lives, the system's windows report nothing: what they tell is
// the backend's own doing.
class Following {
 public:
  Following();
  ~Following();
  Following(const Following&) = delete;
  Following& operator=(const Following&) = delete;
  static bool Active();
};

// An icon made from a PNG file, of the size the file says; null when the
// bytes are none.
HICON IconOfPng(Bytes png);

// The window thread in the system's single-threaded apartment, with OLE
// (the browser control's in-place activation needs it), entered once and
// kept for the process's life. False when it could not be entered.
bool EnterApartment();

// Dispatches the system's messages that are waiting.
void DispatchWaiting();

// A key message for a window inside a browser control goes to the control
// first: true when it took it as its accelerator (it is then not
// dispatched). Called with every message before it is dispatched.
bool OfferToBrowser(MSG& message);
// After a key message went to a browser's window: the page has had it.
void AfterDispatch(const MSG& message);
// A window of ours that holds a browser control was sized: the control
// fills it again.
void FitBrowserIn(HWND window);

}  // namespace win32_backend::sys::detail
