// The control host of the headless backend. No control can be created yet:
// every host stays empty.

#include "platform/ax_host.h"

HRESULT AxHostCreateControl(HWND, const wchar_t*) { return E_FAIL; }

HRESULT AxHostQueryControl(HWND, const IID&, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  return E_NOINTERFACE;
}

void AxHostWindowDestroyed(HWND) {}
