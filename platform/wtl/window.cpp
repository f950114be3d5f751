#include "platform/wtl/window.h"

#include <algorithm>
#include <cstdint>

namespace {

// Window arithmetic is done in 64 bits and brought back into an int: a size
// the program is given (any 32-bit number) plus a frame, or a window as wide
// as the coordinate range, stops at the end of the range instead of wrapping
// round.
int ClampToInt(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)); }

}  // namespace

HWND CWindow::Create(const wchar_t* className, HWND parent, const RECT& rect, const wchar_t* windowName, DWORD style,
                     DWORD exStyle, int id, void* createParam) {
  m_hWnd = ::CreateWindowExW(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, parent, ControlIdAsMenu(id), nullptr, createParam);
  return m_hWnd;
}

BOOL CWindow::DestroyWindow() {
  if (!::DestroyWindow(m_hWnd)) return FALSE;
  m_hWnd = nullptr;
  return TRUE;
}

BOOL CWindow::ResizeClient(int width, int height, BOOL redraw) {
  RECT rect;
  if (!::GetClientRect(m_hWnd, &rect)) return FALSE;
  if (width != -1) rect.right = width;
  if (height != -1) rect.bottom = height;
  const DWORD style = GetStyle();
  // A child's menu slot holds its control ID, so GetMenu is asked only for other windows.
  const BOOL menu = !(style & WS_CHILD) && ::GetMenu(m_hWnd) != nullptr;
  if (!::AdjustWindowRectEx(&rect, style, menu, GetExStyle())) return FALSE;
  UINT flags = SWP_NOMOVE | SWP_NOZORDER;
  if (!redraw) flags |= SWP_NOREDRAW;
  // A client width of 800 with 8-pixel side borders gives left -8 and right 808, hence 816.
  return ::SetWindowPos(m_hWnd, nullptr, 0, 0, ClampToInt(std::int64_t{rect.right} - rect.left),
                        ClampToInt(std::int64_t{rect.bottom} - rect.top), flags);
}

BOOL CWindow::CenterWindow(HWND centre) {
  const DWORD style = GetStyle();
  const bool child = (style & WS_CHILD) != 0;
  if (centre == nullptr) centre = child ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);

  RECT window;
  ::GetWindowRect(m_hWnd, &window);
  const std::int64_t width = std::int64_t{window.right} - window.left;
  const std::int64_t height = std::int64_t{window.bottom} - window.top;

  RECT area;
  RECT centring;
  if (!child) {
    if (centre != nullptr) {
      const DWORD centreStyle = static_cast<DWORD>(::GetWindowLongW(centre, GWL_STYLE));
      if (!(centreStyle & WS_VISIBLE) || (centreStyle & WS_MINIMIZE)) centre = nullptr;
    }
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    if (centre == nullptr) {
      centring = area;
    } else {
      ::GetWindowRect(centre, &centring);
    }
  } else {
    const HWND parent = ::GetParent(m_hWnd);
    ::GetClientRect(parent, &area);
    ::GetClientRect(centre, &centring);
    // SetWindowPos places a child in its parent's client coordinates, so the corners are mapped
    // into them first.
    POINT corners[2] = {{centring.left, centring.top}, {centring.right, centring.bottom}};
    ::MapWindowPoints(centre, parent, corners, 2);
    centring = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  }

  // Signed divisions that truncate toward zero, as the platform's does.
  std::int64_t x = (std::int64_t{centring.left} + centring.right) / 2 - width / 2;
  std::int64_t y = (std::int64_t{centring.top} + centring.bottom) / 2 - height / 2;
  // With an area from 0 to 1920, a centring span from 1500 to 1900 and a width of 800, x starts at
  // 1300, would end at 2100, and is pulled back to 1120.
  if (x < area.left) {
    x = area.left;
  } else if (x + width > area.right) {
    x = area.right - width;
  }
  if (y < area.top) {
    y = area.top;
  } else if (y + height > area.bottom) {
    y = area.bottom - height;
  }
  return ::SetWindowPos(m_hWnd, nullptr, ClampToInt(x), ClampToInt(y), -1, -1,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
