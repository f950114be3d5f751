// The window thread's wait: for the system's messages, which are dispatched
// to the system's windows (they post what the core is to see), or for a
// wake from the core's queue or from a thread beside the window thread.

#include "platform/win32/system/system_api.h"
// After <windows.h>, which it builds on.
#include <ole2.h>

namespace win32_backend::sys {
namespace {

// An auto-reset event: a wake before the wait makes the wait return at once.
HANDLE WakeEvent() {
  static const HANDLE event = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
  return event;
}

void WaitForMessageOr(HANDLE event) {
  ::MsgWaitForMultipleObjectsEx(1, &event, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE | MWMO_ALERTABLE);
}

}  // namespace

namespace detail {

bool EnterApartment() {
  static const bool entered = SUCCEEDED(::OleInitialize(nullptr));
  return entered;
}

void DispatchWaiting() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // Nothing of the program quits the system's queue; the core has its own.
    if (message.message == WM_QUIT) continue;
    if (OfferToBrowser(message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
    AfterDispatch(message);
  }
}

}  // namespace detail

void WaitForInput() {
  detail::DispatchWaiting();
  WaitForMessageOr(WakeEvent());
  detail::DispatchWaiting();
}

void WakeWait() { ::SetEvent(WakeEvent()); }

std::uint32_t Milliseconds() { return ::GetTickCount(); }

}  // namespace win32_backend::sys
