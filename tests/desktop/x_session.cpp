#include "tests/desktop/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <sstream>
#include <thread>

extern char** environ;

namespace corvane_test {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPollInterval = std::chrono::milliseconds(100);

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            posix_spawn_file_actions_t* actions) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::vector<char*> env;
  for (const std::string& entry : environment) env.push_back(const_cast<char*>(entry.c_str()));
  env.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], actions, nullptr, args.data(), env.data()) != 0) return -1;
  return pid;
}

// The process's environment with `changes` put in.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (changes.count(text.substr(0, text.find('='))) == 0) result.push_back(text);
  }
  for (const auto& [name, value] : changes) result.push_back(name + "=" + value);
  return result;
}

}  // namespace

XServer::XServer() {
  int fds[2];
  if (::pipe(fds) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The read end is closed first: it may be descriptor 3 itself.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  m_pid = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"},
                EnvironmentWith({}), &actions);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  // The server writes its display number once it accepts connections.
  std::string number;
  const auto deadline = Clock::now() + std::chrono::seconds(15);
  while (m_pid > 0 && Clock::now() < deadline && number.find('\n') == std::string::npos) {
    pollfd ready{fds[0], POLLIN, 0};
    if (::poll(&ready, 1, 200) <= 0) continue;
    char buffer[32];
    const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    number.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fds[0]);
  if (number.find('\n') == std::string::npos) return;
  m_display = ":" + number.substr(0, number.find('\n'));
  ::setenv("DISPLAY", m_display.c_str(), 1);
}

XServer::~XServer() { Stop(); }

void XServer::Stop() {
  if (m_pid <= 0) return;
  ::kill(m_pid, SIGTERM);
  int status = 0;
  ::waitpid(m_pid, &status, 0);
  m_pid = -1;
}

WindowManager::WindowManager() {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  m_pid = Spawn({"openbox"}, EnvironmentWith({}), &actions);
  posix_spawn_file_actions_destroy(&actions);
  // The manager is at work once it has announced itself on the root window.
  const auto deadline = Clock::now() + std::chrono::seconds(15);
  while (m_pid > 0 && Clock::now() < deadline) {
    if (RunCommand("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos) {
      m_ready = true;
      break;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

WindowManager::~WindowManager() {
  if (m_pid <= 0) return;
  ::kill(m_pid, SIGTERM);
  int status = 0;
  ::waitpid(m_pid, &status, 0);
}

std::string RunCommand(const std::string& command, int timeout) {
  const std::string bounded = "timeout " + std::to_string(timeout) + " " + command + " 2>/dev/null";
  std::FILE* pipe = ::popen(bounded.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string output;
  char buffer[4096];
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
  ::pclose(pipe);
  return output;
}

std::vector<std::string> VisibleWindows(const std::string& name) {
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
      value = std::stoi(line.substr(at + std::char_traits<char>::length(label)));
      ++found;
    };
    take("Absolute upper-left X:", geometry.x);
    take("Absolute upper-left Y:", geometry.y);
    take("Width:", geometry.width);
    take("Height:", geometry.height);
  }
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

void SendKey(const std::string& window, const std::string& key) {
  RunCommand("xdotool windowfocus --sync " + window);
  RunCommand("xdotool key --clearmodifiers " + key);
}

void ClickAt(const std::string& window, int x, int y) {
  RunCommand("xdotool mousemove --sync --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
  RunCommand("xdotool click 1");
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
  const Status sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  XFlush(display);
  XCloseDisplay(display);
  return sent != 0;
}

ChildProgram::ChildProgram(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
                           const ChildOptions& options) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!options.workingDirectory.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());
  }
  if (!options.standardError.empty()) {
    posix_spawn_file_actions_addopen(&actions, 2, options.standardError.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  m_pid = Spawn(argv, EnvironmentWith(environment), &actions);
  posix_spawn_file_actions_destroy(&actions);
}

ChildProgram::~ChildProgram() {
  if (m_pid <= 0 || m_ended) return;
  ::kill(m_pid, SIGKILL);
  int status = 0;
  ::waitpid(m_pid, &status, 0);
}

void ChildProgram::Signal(int signal) const {
  if (m_pid > 0 && !m_ended) ::kill(m_pid, signal);
}

std::optional<int> ChildProgram::WaitForExit(std::chrono::seconds timeout) {
  if (m_pid <= 0 || m_ended) return std::nullopt;
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    int status = 0;
    const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
    if (done == m_pid) {
      m_ended = true;
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      if (WIFSIGNALED(status)) m_signal = WTERMSIG(status);
      return std::nullopt;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return std::nullopt;
}

}  // namespace corvane_test
