#pragma once
// What the Win32 backend's files in the core's types share: which window
// of the system follows which window of the core. Nothing outside
// platform/win32 includes this.

#include "platform/win32/system/system_windows.h"
#include "platform/window_core/window_backend.h"

namespace win32_backend::detail {

sys::Key KeyOf(HWND window);
HWND WindowOfKey(sys::Key key);

// The system's window that follows `window`; 0 for none.
sys::Handle RealWindowOf(HWND window);

// Makes, follows and destroys the system's window of a core window.
void MakeRealWindow(const window_core::Window& window);
void DestroyRealWindowOf(HWND window);
void PlaceRealWindowOf(const window_core::Window& window);

// The system's windows report to the window core from now on.
void ConnectReports();

// The program is being ended by the session: every box is answered at
// once, as if closed.
bool Terminating();

}  // namespace win32_backend::detail
