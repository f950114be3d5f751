#pragma once
// The GTK window system's state, shared by its source files. Nothing outside
// platform/gtk includes this.
//
// Every window is a record here, and the record is what the program's calls
// read and write; the GTK widgets follow it. A top-level window is a
// GtkWindow holding a GtkLayout as its client area; a child window is a
// GtkLayout placed in its parent's client area, optionally filled by one
// content widget (a label, a picture, the web view). What GTK reports back
// (the window manager moved or sized a window, a key, the close button)
// comes in as window messages.
//
// A window procedure may create or destroy windows while it runs, so code
// that calls one looks its window up again afterwards.

// The system's types come before GLib's, whose TRUE and FALSE are macros.
#include "platform/window_system.h"

#include <gtk/gtk.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gtk_backend::detail {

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
  // The window rectangle, relative to the parent's client area; the
  // screen's for a top-level window.
  RECT rect;
  std::wstring text;
  std::map<int, LONG_PTR> longs;  // GWLP_USERDATA, DWLP_* of dialogs
  bool dialog = false;
  bool destroying = false;
  // A child that always covers its parent's client area (a control's own
  // window inside its host).
  bool fillsParent = false;
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
  std::uint64_t order = 0;  // creation order
  GtkWidget* widget = nullptr;   // GtkWindow (top level) or GtkLayout (child)
  GtkWidget* layout = nullptr;   // where children go
  GtkWidget* content = nullptr;  // fills a child's area, or null
};

struct Icon {
  GdkPixbuf* pixbuf = nullptr;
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

  HWND active = nullptr;
  HCURSOR cursor = nullptr;
  std::vector<std::unique_ptr<Icon>> icons;
  // The frame the window manager puts around a captioned window, once a
  // mapped window has shown it.
  bool frameMeasured = false;
  RECT measuredFrame;

  // The message box being shown, if any, and whether the session asked the
  // program to end (SIGTERM, SIGHUP, SIGINT): from then on every box is
  // answered at once, as if closed.
  GtkWidget* runningBox = nullptr;
  bool terminating = false;
};

State& GetState();

// Opens the display on first use. False when there is none.
bool EnsureGtk();

// The record of a live window, or null.
Window* Find(HWND window);

LONG ClampCoordinate(std::int64_t value);

// How far the client area is inset from the window rectangle on each side.
RECT FrameInsets(DWORD style, DWORD exStyle);
POINT ClientSize(const Window& window);
POINT ClientOriginOnScreen(const Window& window);
RECT ScreenRect(const Window& window);

bool IsSelfOrDescendant(HWND ancestor, HWND window);
// The GtkWindow of a window's top-level ancestor, or null.
GtkWindow* TopLevelWidget(HWND window);

// Changes a window's rectangle, moves its widgets along and sends WM_MOVE
// and WM_SIZE for what changed in its client area.
void ApplyRect(HWND window, const RECT& rect, bool fromSystem = false);
// Puts a child's widgets where its record says.
void PlaceWidgets(const Window& window);
// Gives a child window a widget that fills its area (the window keeps a
// reference to it).
void SetWindowContent(HWND window, GtkWidget* content);
// Marks a child window as covering its parent's client area and sizes it so.
void FillParent(HWND window);

// Makes a window record with its widgets and sends the creation messages.
HWND CreateWindowRecord(DWORD exStyle, const std::wstring& className, WNDPROC proc, const wchar_t* windowName,
                        DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu,
                        HINSTANCE instance, void* param, bool dialog);

// Applies the current cursor to every mapped top-level window.
void ApplyCursor();
// Shows the icons of a top-level window.
void ApplyIcons(const Window& window);

// A pixbuf from the bytes of a PNG file; null when they do not decode.
GdkPixbuf* PixbufFromPng(const std::uint8_t* bytes, std::size_t size);

}  // namespace gtk_backend::detail
