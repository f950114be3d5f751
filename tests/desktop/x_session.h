#pragma once
// A display of its own for a desktop test, and the few things a test does
// on it: start a program, find its windows, type keys, wait for the end.
// Every wait is bounded; nothing here can make a test hang.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace corvane_test {

// An Xvfb server of 1280 x 1024 pixels on a free display, which it picks
// itself (so that tests can run side by side). DISPLAY names it while the
// object lives.
class XServer {
 public:
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // False when no server could be started (the test is then skipped).
  bool Running() const { return m_pid > 0 && !m_display.empty(); }
  const std::string& Display() const { return m_display; }
  // Ends the server, as a display that goes away does.
  void Stop();

 private:
  pid_t m_pid = -1;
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
  bool Running() const { return m_pid > 0 && m_ready; }

 private:
  pid_t m_pid = -1;
  bool m_ready = false;
};

struct WindowGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Runs a command line through the shell, bounded by `timeout` seconds; its
// standard output.
std::string RunCommand(const std::string& command, int timeout = 10);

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
// Moves the pointer to (x, y) of the window's inside and clicks the left
// button there, as a user's click does.
void ClickAt(const std::string& window, int x, int y);
// Asks the window to close, as a window manager's close button does
// (WM_DELETE_WINDOW). False when the request could not be sent.
bool SendCloseRequest(const std::string& window);

// How a program is started beyond its arguments and environment.
struct ChildOptions {
  std::string workingDirectory;  // empty: the test's own
  std::string standardError;     // a file that gets its standard error; empty: the test's
};

// A program started with extra environment variables.
class ChildProgram {
 public:
  ChildProgram(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
               const ChildOptions& options = {});
  ~ChildProgram();  // kills it when it is still running
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  bool Started() const { return m_pid > 0; }
  // Sends the signal, as the session does at logout (SIGTERM).
  void Signal(int signal) const;
  // The exit status once it has ended within `timeout`; nothing when it is
  // still running then (or died of a signal).
  std::optional<int> WaitForExit(std::chrono::seconds timeout);
  // The signal it died of, once WaitForExit saw it end so; 0 otherwise.
  int TerminatingSignal() const { return m_signal; }

 private:
  pid_t m_pid = -1;
  bool m_ended = false;
  int m_signal = 0;
};

}  // namespace corvane_test
