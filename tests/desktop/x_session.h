#pragma once
// A display of its own for a desktop test, and the few things a test does
// on it: start a program and wait for its windows, find windows, type keys.
// Every wait is bounded; nothing here can make a test hang.

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/common/child_program.h"

namespace corvane_test {

// An Xvfb server of `width` by `height` pixels on a free display, which it
// picks itself (so that tests can run side by side). DISPLAY names it while
// the object lives.
class XServer {
 public:
  explicit XServer(int width = 1280, int height = 1024);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // False when no server could be started (the test is then skipped).
  bool Running() const { return m_program && !m_display.empty(); }
  const std::string& Display() const { return m_display; }
  // Ends the server, as a display that goes away does.
  void Stop();

 private:
  std::unique_ptr<ChildProgram> m_program;
  std::string m_display;
};

// A window manager (openbox) on the current display while the object
// lives, with its frames around every window.
class WindowManager {
 public:
  WindowManager();
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // False when none could be started (the test is then skipped).
  bool Running() const { return m_program.Started() && m_ready; }

 private:
  ChildProgram m_program;
  bool m_ready = false;
};

struct WindowGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The visible windows whose name is exactly `name`, by X window ID.
std::vector<std::string> VisibleWindows(const std::string& name);
// Waits until exactly `count` such windows are visible; their IDs, or
// empty after `timeout`.
std::vector<std::string> WaitForWindows(const std::string& name, std::size_t count, std::chrono::seconds timeout);
// The window's inside: its position on the screen and its size.
std::optional<WindowGeometry> GeometryOf(const std::string& window);
// The frame the window manager put around the window (_NET_FRAME_EXTENTS).
struct FrameExtents {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};
std::optional<FrameExtents> FrameExtentsOf(const std::string& window);
// Saves the whole screen as a PNG file; false when it could not.
bool SaveScreenshot(const std::string& file);
// Whether the window is transient for another one (a dialog box).
bool IsTransient(const std::string& window);
// Gives the window the keyboard focus and types `key` (xdotool's names).
void SendKey(const std::string& window, const std::string& key);
// Gives the window the keyboard focus and types `text`, one character after
// the other, as a person types.
void TypeText(const std::string& window, const std::string& text);
// Moves the pointer to (x, y) of the window's inside and clicks the left
// button there, as a user's click does.
void ClickAt(const std::string& window, int x, int y);
// Presses the left button at (x, y) of the window's inside, moves the
// pointer to (toX, y) and lets go, as a user selects text.
void DragAcross(const std::string& window, int x, int y, int toX);
// Asks the window to close, as a window manager's close button does
// (WM_DELETE_WINDOW). False when the request could not be sent.
bool SendCloseRequest(const std::string& window);

// The X PRIMARY selection (what a middle click pastes), held as another
// program of the user's holds what the user selected in it, by a window
// of its own, while the object lives.
class PrimarySelection {
 public:
  PrimarySelection();
  ~PrimarySelection();
  PrimarySelection(const PrimarySelection&) = delete;
  PrimarySelection& operator=(const PrimarySelection&) = delete;

  // False when the display could not be opened or the selection not taken.
  bool Taken() const { return m_window != 0 && Owner() == m_window; }
  // Whether the selection is still this object's.
  bool StillHeld() const { return Owner() == m_window; }
  // Whether someone took it (a program took it over, rather than nobody
  // holding it).
  bool TakenOver() const {
    const unsigned long owner = Owner();
    return owner != m_window && owner != 0;
  }

 private:
  unsigned long Owner() const;

  void* m_display = nullptr;  // Display*
  unsigned long m_window = 0;
};

// A program that a test started, and its windows once they showed.
struct ShownProgram {
  std::unique_ptr<ChildProgram> program;
  std::vector<std::string> windows;  // by X window ID; empty when they did not all show in time
};
// Starts `argv` with `environment` put in, and waits until exactly `count`
// windows called `name` are visible, for at most `timeout`.
ShownProgram StartAndWaitForWindows(const std::vector<std::string>& argv,
                                    const std::map<std::string, std::string>& environment, const std::string& name,
                                    std::size_t count, std::chrono::seconds timeout, const ChildOptions& options = {});

}  // namespace corvane_test
