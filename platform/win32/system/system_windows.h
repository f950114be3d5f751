#pragma once
// The Windows side of the Win32 backend, in plain C++: the files that
// include <windows.h> (system_*.cpp) offer here what the backend's files in
// the core's types (win32_*.cpp) need of the system, and take back what the
// system's windows report. The core's Win32-shaped names and the system's
// own cannot meet in one file; here neither is seen. A window of the system
// is a Handle; the window of the core that it stands for is its Key.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace win32_backend::sys {

using Handle = std::uintptr_t;  // a window of the system; 0 for none
using Key = std::uintptr_t;     // the core's window it follows

struct Box {
  long left = 0;
  long top = 0;
  long right = 0;
  long bottom = 0;
};

using Bytes = std::span<const std::uint8_t>;

// --- Windows. ---------------------------------------------------------------

enum class WindowKind {
  kTopLevel,  // an overlapped or popup window with the core window's frame
  kChild,     // a plain child window: a control host, a browser's window
  kText,      // a static text
  kPicture,   // a static picture
};

struct WindowSpec {
  WindowKind kind = WindowKind::kChild;
  Key key = 0;
  std::uint32_t style = 0;  // the core window's style and extended style
  std::uint32_t exStyle = 0;
  Handle parent = 0;
  Handle owner = 0;
  Box rect;  // relative to the parent's client area; the screen's at the top
  std::wstring text;
};

// What the system's windows tell the core side, called on the window
// thread while it waits for input or runs a box's loop.
struct Reports {
  // The user or the system moved or sized a top-level window: its window
  // rectangle on the screen now.
  std::function<void(Key, const Box&)> placed;
  // It became the active window.
  std::function<void(Key)> activated;
  // A message for the core's window (a key, a system command), to be posted.
  std::function<void(Key, unsigned message, std::uintptr_t wParam)> post;
  // The session ends: every box goes, and the program is ended as a close
  // ends it.
  std::function<void()> sessionEnds;
};
void SetReports(Reports reports);

// Registers the window classes; false when no window can be made.
bool OpenDisplay();

// A window of the system for `spec`, hidden; 0 when it cannot be made.
Handle MakeWindow(const WindowSpec& spec);
void DestroyRealWindow(Handle window);
// Puts it at `rect` (the parent's client coordinates for a child).
void PlaceRealWindow(Handle window, const Box& rect);
// Shows or hides it with a ShowWindow command.
void ShowRealWindow(Handle window, int command);
void ActivateRealWindow(Handle window);
void SetRealText(Handle window, const std::wstring& text);
// A top-level window's icons, from PNG files (empty: none).
void SetRealIcons(Handle window, Bytes bigPng, Bytes smallPng);
// A static picture's image, from a PNG file.
void SetRealPicture(Handle window, Bytes png);
// The cursor over the program's windows: the arrow, or the wait cursor.
void SetWaitCursor(bool wait);

// How far a window's client area is inset from its rectangle on each side,
// for these styles (the core's values; its window styles are the system's).
Box FrameInsets(std::uint32_t style, std::uint32_t exStyle);

struct ScreenMetrics {
  int screenWidth = 0;
  int screenHeight = 0;
  int caption = 0;
  int border = 0;
  int dialogFrame = 0;
  int frame = 0;
  int edge = 0;
  int menu = 0;
};
ScreenMetrics Metrics();
std::optional<Box> WorkArea();

// --- The thread's wait. -----------------------------------------------------

// Dispatches the system's messages that are there, then waits until one
// comes or WakeWait is called (from any thread).
void WaitForInput();
void WakeWait();
std::uint32_t Milliseconds();

// --- Boxes. -----------------------------------------------------------------

struct BoxButton {
  int id = 0;
  std::wstring text;
};

struct BoxSpec {
  Handle owner = 0;
  std::wstring text;
  std::wstring detail;
  std::wstring caption;
  std::uint32_t style = 0;  // MB_* of the core, the system's values
  // A task dialog: its buttons, the one Enter chooses, the check box's text.
  std::vector<BoxButton> buttons;
  int defaultButton = 0;
  std::wstring checkText;
  // The line the user types into, with its first text; none without.
  std::optional<std::wstring> input;
  // Asked a few times a second; false takes the box away.
  std::function<bool()> stillWanted;
};

struct BoxResult {
  int result = 0;  // MessageBoxW's (IDOK, IDCANCEL), a task dialog's button, 0
  bool dismissed = false;
  bool checked = false;
  std::optional<std::wstring> input;  // what the line holds, for a box with one
};

BoxResult RunBox(const BoxSpec& box);
// Takes away every box that is up, as if it had been closed.
void EndBoxes();

// The process's whole command line, as the system gives it.
std::wstring WholeCommandLine();

}  // namespace win32_backend::sys
