/*
 * Gives a desktop test its X display and acts on it, mostly by running command-line tools such as
 * xdotool, xprop and xwininfo and reading what they print, and through Xlib for the selection and
 * the close request. The XServer constructor sets DISPLAY, which the tools and
 * XOpenDisplay(nullptr) go by, so a server comes first, then a window manager if the test wants
 * one, then the program under test. Windows are passed around as the ID text that xdotool prints.
 * Waiting is done by asking again until a deadline, and a failure shows as an empty result, false
 * or Running() being false.
 */
#include "tests/desktop/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cctype>
#include <sstream>
#include <thread>

namespace corvane_test {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPollInterval = std::chrono::milliseconds(100);

// Servers write nothing that a test reads.
ChildOptions Quiet() {
  ChildOptions options;
  options.quiet = true;
  return options;
}

}  // namespace

XServer::XServer(int width, int height) {
  int fds[2];
  // Close-on-exec keeps the pipe out of other programs started meanwhile: a write end left open in
  // one of them would hold back the end of file that the read below takes as the server's end.
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  ChildOptions options = Quiet();
  options.descriptor3 = fds[1];  // -displayfd 3
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  auto server = std::make_unique<ChildProgram>(
      std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
      std::map<std::string, std::string>{}, options);
  ::close(fds[1]);
  // The server writes its display number once it accepts connections.
  std::string number;
  const auto deadline = Clock::now() + std::chrono::seconds(15);
  // The number can arrive in pieces, and only the newline proves it whole: "1" may be the start of
  // "12". The short poll lets the deadline be checked while the server is silent.
  while (server->Started() && Clock::now() < deadline && number.find('\n') == std::string::npos) {
    pollfd ready{fds[0], POLLIN, 0};
    if (::poll(&ready, 1, 200) <= 0) continue;
    char buffer[32];
    const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    number.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fds[0]);
  // On failure the local pointer gives up the server, m_program stays null and DISPLAY is left as
  // it was.
  if (!server->Started() || number.find('\n') == std::string::npos) return;
  m_program = std::move(server);
  m_display = ":" + number.substr(0, number.find('\n'));
  ::setenv("DISPLAY", m_display.c_str(), 1);
}

XServer::~XServer() { Stop(); }

void XServer::Stop() {
  // A test may call Stop() before the destructor does; the reset below makes the second call do
  // nothing.
  if (!m_program) return;
  m_program->Signal(SIGTERM);
  m_program->WaitForExit(std::chrono::seconds(10));
  m_program.reset();
}

WindowManager::WindowManager() : m_program({"openbox"}, {}, Quiet()) {
  // The manager is at work once it has announced itself on the root window.
  const auto deadline = Clock::now() + std::chrono::seconds(15);
  while (m_program.Started() && Clock::now() < deadline) {
    // xprop prints "window id" only when the property is set; otherwise it reports that there is
    // none, and the wait goes on.
    if (RunCommand("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos) {
      m_ready = true;
      break;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

WindowManager::~WindowManager() {
  m_program.Signal(SIGTERM);
  m_program.WaitForExit(std::chrono::seconds(10));
}

std::vector<std::string> VisibleWindows(const std::string& name) {
  // xdotool takes the name as a regular expression, here inside shell quotes: the anchors demand
  // the whole name, and `name` must hold no single quote or special pattern character.
  std::istringstream lines(RunCommand("xdotool search --onlyvisible --name '^" + name + "$'"));
  std::vector<std::string> windows;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) windows.push_back(line);
  }
  return windows;
}

std::vector<std::string> WaitForWindows(const std::string& name, std::size_t count, std::chrono::seconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    std::vector<std::string> windows = VisibleWindows(name);
    // More windows than `count` are waited out just like fewer. With a count of 0, success and
    // timeout both give an empty list.
    if (windows.size() == count) return windows;
    std::this_thread::sleep_for(kPollInterval);
  }
  return {};
}

std::optional<WindowGeometry> GeometryOf(const std::string& window) {
  std::istringstream lines(RunCommand("xwininfo -id " + window));
  WindowGeometry geometry;
  int found = 0;
  for (std::string line; std::getline(lines, line);) {
    auto take = [&](const char* label, int& value) {
      const std::size_t at = line.find(label);
      if (at == std::string::npos) return;
      // stoi skips the blanks after the label, so "  Width: 800" gives 800. The search minds
      // letter case, which keeps "Border width:" from matching "Width:".
      value = std::stoi(line.substr(at + std::char_traits<char>::length(label)));
      ++found;
    };
    take("Absolute upper-left X:", geometry.x);
    take("Absolute upper-left Y:", geometry.y);
    take("Width:", geometry.width);
    take("Height:", geometry.height);
  }
  // Each of the four labels must have been met once; a window that is gone yields none of them.
  if (found != 4) return std::nullopt;
  return geometry;
}

std::optional<FrameExtents> FrameExtentsOf(const std::string& window) {
  // "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 5": left, right, top, bottom.
  const std::string line = RunCommand("xprop -id " + window + " _NET_FRAME_EXTENTS");
  const std::size_t at = line.find('=');
  if (at == std::string::npos) return std::nullopt;
  FrameExtents extents;
  char comma = 0;
  std::istringstream values(line.substr(at + 1));
  if (!(values >> extents.left >> comma >> extents.right >> comma >> extents.top >> comma >> extents.bottom)) {
    return std::nullopt;
  }
  return extents;
}

bool SaveScreenshot(const std::string& file) {
  RunCommand("import -window root '" + file + "'");
  return ::access(file.c_str(), R_OK) == 0;
}

bool IsTransient(const std::string& window) {
  return RunCommand("xprop -id " + window + " WM_TRANSIENT_FOR").find("window id") != std::string::npos;
}

namespace {

// Keys go to the window that has the X focus. The window manager may give
// the focus back to a window of its own once after another window closed,
// which on a busy machine comes after the focus was given here: the focus
// is given until it has stayed with the window for a moment (two seconds
// at the most).
void FocusWindow(const std::string& window) {
  const auto deadline = Clock::now() + std::chrono::seconds(2);
  int steady = 0;
  while (steady < 2 && Clock::now() < deadline) {
    RunCommand("xdotool windowfocus --sync " + window);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    std::string focused = RunCommand("xdotool getwindowfocus");
    while (!focused.empty() && std::isspace(static_cast<unsigned char>(focused.back()))) focused.pop_back();
    // Two readings in a row must name this window, and any other resets the count. The comparison
    // is of text, so an ID in hexadecimal would never match and would use up the two seconds.
    steady = focused == window ? steady + 1 : 0;
  }
}

}  // namespace

void SendKey(const std::string& window, const std::string& key) {
  FocusWindow(window);
  RunCommand("xdotool key --clearmodifiers " + key);
}

void TypeText(const std::string& window, const std::string& text) {
  FocusWindow(window);
  std::string quoted;
  // A single quote ends the quoted text, adds an escaped quote and opens it again: it's becomes
  // 'it'\''s' for the shell.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  RunCommand("xdotool type --clearmodifiers --delay 30 '" + quoted + "'");
}

void ClickAt(const std::string& window, int x, int y) {
  RunCommand("xdotool mousemove --sync --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
  RunCommand("xdotool click 1");
}

void DragAcross(const std::string& window, int x, int y, int toX) {
  RunCommand("xdotool mousemove --sync --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
  RunCommand("xdotool mousedown 1");
  for (int step = 1; step <= 4; ++step) {
    // Multiplying before dividing makes the last step land exactly on toX: from 100 to 200 the
    // stops are 125, 150, 175 and 200.
    const int at = x + (toX - x) * step / 4;
    RunCommand("xdotool mousemove --sync --window " + window + " " + std::to_string(at) + " " + std::to_string(y));
  }
  RunCommand("xdotool mouseup 1");
}

PrimarySelection::PrimarySelection() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  m_display = display;
  m_window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(display, XA_PRIMARY, m_window, CurrentTime);
  // Xlib only queues the requests above; the sync has the server carry them out before the test
  // goes on.
  XSync(display, False);
}

PrimarySelection::~PrimarySelection() {
  if (m_display == nullptr) return;
  // The server drops a selection whose owner window is destroyed, while one that another program
  // has taken stays with it.
  XDestroyWindow(static_cast<Display*>(m_display), m_window);
  XCloseDisplay(static_cast<Display*>(m_display));
}

unsigned long PrimarySelection::Owner() const {
  if (m_display == nullptr) return 0;
  return XGetSelectionOwner(static_cast<Display*>(m_display), XA_PRIMARY);
}

bool SendCloseRequest(const std::string& window) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = static_cast<::Window>(std::stoul(window));
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With no event mask the event goes to the client that created the window. A nonzero status says
  // only that it was sent, so the caller still has to wait for the program to act on it.
  const Status sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  XFlush(display);
  XCloseDisplay(display);
  return sent != 0;
}

ShownProgram StartAndWaitForWindows(const std::vector<std::string>& argv,
                                    const std::map<std::string, std::string>& environment, const std::string& name,
                                    std::size_t count, std::chrono::seconds timeout, const ChildOptions& options) {
  ShownProgram shown;
  shown.program = std::make_unique<ChildProgram>(argv, environment, options);
  // The program is handed back even when its windows did not show, so the caller can still examine
  // or end it.
  if (shown.program->Started()) shown.windows = WaitForWindows(name, count, timeout);
  return shown;
}

}  // namespace corvane_test
