#include "platform/wtl/ax_window.h"

#include <string>

#include "platform/ax_host.h"

namespace {

// A host window is an empty child until a control is created in it; a text
// given at creation names the control to create right away. The control's
// own window, the host's child, covers the host's client area.
LRESULT HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const int length = ::GetWindowTextLengthW(window);
      if (length > 0) {
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), length + 1)));
        AxHostCreateControl(window, text.c_str());
      }
      return 0;
    }
    case WM_SIZE:
      if (const HWND control = ::GetWindow(window, GW_CHILD)) {
        RECT client;
        ::GetClientRect(window, &client);
        ::MoveWindow(control, 0, 0, client.right, client.bottom, TRUE);
      }
      return 0;
    case WM_DESTROY:
      AxHostWindowDestroyed(window);
      return 0;
    default:
      return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

BOOL AtlAxWinInit() {
  WNDCLASSEXW windowClass;
  windowClass.lpfnWndProc = &HostWindowProc;
  windowClass.lpszClassName = kAxWinClassName;
  // 0 when the class is registered already, by an earlier call: the
  // program calls this at start-up and again when its window is made.
  ::RegisterClassExW(&windowClass);
  return TRUE;
}

HRESULT CAxWindow::CreateControl(const wchar_t* text) {
  if (!::IsWindow(m_hWnd)) return E_FAIL;
  return AxHostCreateControl(m_hWnd, text);
}

HRESULT CAxWindow::SetExternalUIHandler(IPageUI* handler) {
  if (!::IsWindow(m_hWnd)) return E_FAIL;
  return AxHostSetExternalUIHandler(m_hWnd, handler);
}

HRESULT CAxWindow::QueryControl(const IID& iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (!::IsWindow(m_hWnd)) return E_FAIL;
  return AxHostQueryControl(m_hWnd, iid, object);
}
