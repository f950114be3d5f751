#pragma once
// The headless window system's state, shared by its source files. Nothing
// outside platform/headless includes this.
//
// Window records live in a map by handle. A window procedure may create or
// destroy windows while it runs, so code that calls one looks its window up
// again afterwards instead of keeping a reference.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_control.h"
#include "platform/module_resources.h"
#include "platform/window_system.h"

namespace headless::detail {

struct Window {
  HWND handle = nullptr;
  std::wstring className;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  int id = 0;
  HWND parent = nullptr;
  HWND owner = nullptr;
  HINSTANCE instance = nullptr;
  // Relative to the parent's client area; the screen's for a top-level window.
  RECT rect;
  // The rectangle to go back to from minimized or maximized.
  RECT normalRect;
  std::wstring text;
  std::map<int, LONG_PTR> longs;  // GWLP_USERDATA, DWLP_* of dialogs
  bool dialog = false;
  bool destroying = false;
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
  std::optional<WORD> imageId;
  std::uint64_t order = 0;  // creation order
};

struct Icon {
  IconState info;
};

struct State {
  std::map<HWND, Window> windows;
  std::uintptr_t nextHandle = 0x10000;
  std::uint64_t nextOrder = 1;
  std::map<std::wstring, WNDPROC> classes;  // by lower-case name
  ATOM nextAtom = 0xC000;

  std::deque<MSG> posted;
  bool quitPosted = false;
  int quitCode = 0;
  DWORD clock = 0;
  int getMessageFailures = 0;

  HWND active = nullptr;
  HCURSOR cursor = nullptr;
  std::vector<std::unique_ptr<Icon>> icons;

  Metrics metrics;
  std::vector<MessageBoxRecord> boxes;
  std::vector<PageRecord> pages;
  std::deque<BoxAnswer> answers;
  std::deque<UserAction> actions;
  std::function<void()> stallHandler;
  Observer* observer = nullptr;
};

State& GetState();

// The record of a live window, or null.
Window* Find(HWND window);

// A coordinate worked out in 64 bits, brought back into the range of a
// LONG: sizes a program asks for (any 32-bit number) plus or minus a frame
// stop at the ends of the range instead of wrapping round.
LONG ClampCoordinate(std::int64_t value);

// The frame around a window's client area, from its styles (menu bars
// apart): how far the client area is inset on each side.
RECT FrameInsets(DWORD style, DWORD exStyle);
// The client area's size (0 x 0 while minimized).
POINT ClientSize(const Window& window);
// The client area's top-left corner on the screen.
POINT ClientOriginOnScreen(const Window& window);
// The window rectangle on the screen.
RECT ScreenRect(const Window& window);

// Tells the observer about a window (made, shown, hidden, moved, resized).
void NotifyWindowChanged(HWND window);
// Snapshot for the control interface and the observer.
WindowState MakeWindowState(const Window& window);

// The system's cursors.
HCURSOR ArrowCursor();
HCURSOR WaitCursor();
CursorKind KindOfCursor(HCURSOR cursor);

// Whether `window` is `ancestor` or one of its descendants.
bool IsSelfOrDescendant(HWND ancestor, HWND window);

// Makes `window` the active window, or nobody when null.
void SetActive(HWND window);

// Makes a window record and sends the creation messages (CreateWindowExW,
// and dialog creation with the dialog class).
HWND CreateWindowRecord(DWORD exStyle, const std::wstring& className, WNDPROC proc, const wchar_t* windowName,
                        DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu,
                        HINSTANCE instance, void* param, bool dialog);

// Called when the thread waits with nothing pending: the scripted user's
// next action, or the stall handler. Returns when something may be pending.
void WaitForInput();

// Changes a window's rectangle (in its parent's client coordinates) and
// sends WM_MOVE and WM_SIZE for what changed in its client area; after a
// change of the minimized or maximized state WM_SIZE is sent in any case.
void ApplyRect(HWND window, const RECT& rect, bool placementChanged = false);

}  // namespace headless::detail
