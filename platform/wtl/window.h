#pragma once
// A window handle with the operations the program calls on it, as CWindow
// wraps them. It owns nothing: copying it copies the handle.

#include "platform/window_system.h"

class CWindow {
 public:
  CWindow(HWND window = nullptr) : m_hWnd(window) {}  // NOLINT: as the platform's
  operator HWND() const { return m_hWnd; }            // NOLINT: as the platform's

  HWND Create(const wchar_t* className, HWND parent, const RECT& rect, const wchar_t* windowName, DWORD style,
              DWORD exStyle, int id, void* createParam = nullptr);
  BOOL DestroyWindow();
  BOOL IsWindow() const { return ::IsWindow(m_hWnd); }
  BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }

  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
  DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }
  BOOL GetClientRect(RECT* rect) const { return ::GetClientRect(m_hWnd, rect); }
  BOOL GetWindowRect(RECT* rect) const { return ::GetWindowRect(m_hWnd, rect); }
  BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) {
    return ::MoveWindow(m_hWnd, x, y, width, height, repaint);
  }
  BOOL SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    return ::SetWindowPos(m_hWnd, insertAfter, x, y, width, height, flags);
  }
  CWindow GetParent() const { return CWindow(::GetParent(m_hWnd)); }
  CWindow GetDlgItem(int id) const { return CWindow(::GetDlgItem(m_hWnd, id)); }
  BOOL SetDlgItemText(int id, const wchar_t* text) { return ::SetDlgItemTextW(m_hWnd, id, text); }
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
  }

  // Sizes the window so that its client area is `width` by `height` pixels;
  // -1 keeps the current width or height. The position stays. FALSE, with
  // nothing moved, when the client rectangle cannot be read or the frame
  // cannot be computed; otherwise the result of SetWindowPos.
  BOOL ResizeClient(int width, int height, BOOL redraw = TRUE);

  // Centres the window on `centre` (null: the parent of a child, the owner of
  // a top-level window), keeping it inside the work area (a top-level
  // window) or the parent's client area (a child). A top-level window
  // centres on the work area when it has no centre window, or when that is
  // hidden or minimized. The size stays.
  BOOL CenterWindow(HWND centre = nullptr);

  HWND m_hWnd = nullptr;
};
