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

}  // namespace win32_backend::sys::detail
