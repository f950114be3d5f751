/*
 * Starts a child process with posix_spawn, reads what it prints, and waits for it with a deadline.
 * The constructor turns the options into an ordered list of file actions and keeps the pid only
 * when the spawn succeeds. Waiting, signalling and destruction all test that pid together with the
 * ended flag, which is set once the child has been reaped. Captured output goes to anonymous
 * temporary files, not pipes, so a talkative child cannot block on a full pipe while nobody reads.
 * The two helpers at the end build on this for one-shot runs.
 */
#include "tests/common/child_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <thread>

extern char** environ;

namespace corvane_test {
namespace {

using Clock = std::chrono::steady_clock;

// The process's environment with `changes` put in.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // Names being changed are dropped here and appended below, so each appears once: with PATH
    // mapped to /x, "PATH=/bin" goes and "PATH=/x" is added.
    if (changes.count(text.substr(0, text.find('='))) == 0) result.push_back(text);
  }
  for (const auto& [name, value] : changes) result.push_back(name + "=" + value);
  return result;
}

// Read from the start without moving the file's offset, which the program
// shares and may still write at.
std::string ReadAll(std::FILE* file) {
  std::string text;
  if (file == nullptr) return text;
  char block[4096];
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(fileno(file), block, sizeof block, at);
    if (got <= 0) break;
    text.append(block, static_cast<std::size_t>(got));
    at += got;
  }
  return text;
}

}  // namespace

// The anonymous files that take a program's output.
struct ChildProgram::Captured {
  // tmpfile gives null on failure, which the constructor checks before it spawns.
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  ~Captured() {
    if (out) std::fclose(out);
    if (err) std::fclose(err);
  }
};

ChildProgram::ChildProgram(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
                           const ChildOptions& options) {
  if (argv.empty()) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!options.workingDirectory.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());
  }
  if (options.descriptor3 >= 0) posix_spawn_file_actions_adddup2(&actions, options.descriptor3, 3);
  if (options.capture) {
    m_captured = std::make_shared<Captured>();
    if (!m_captured->out || !m_captured->err) {
      posix_spawn_file_actions_destroy(&actions);
      return;
    }
    posix_spawn_file_actions_adddup2(&actions, fileno(m_captured->out), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fileno(m_captured->err), STDERR_FILENO);
  } else if (options.quiet) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  // File actions run in the order they were added, so this one replaces the standard error set by
  // capture or quiet. With capture also on, Errors() then stays empty.
  if (!options.standardError.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.standardError.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // The pointers in env point into these strings, so the vector must live, unchanged, until the
  // spawn call returns.
  const std::vector<std::string> environmentText = EnvironmentWith(environment);
  std::vector<char*> env;
  for (const std::string& entry : environmentText) env.push_back(const_cast<char*>(entry.c_str()));
  env.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data()) == 0) m_pid = pid;
  posix_spawn_file_actions_destroy(&actions);
}

// The pid must be a child of this process, since waitpid accepts no other. The returned object
// owns it and kills it on destruction if it has not been reaped. Nothing is captured, so Output()
// and Errors() are empty.
std::unique_ptr<ChildProgram> ChildProgram::Adopt(pid_t child) {
  std::unique_ptr<ChildProgram> program(new ChildProgram());
  program->m_pid = child;
  return program;
}

ChildProgram::~ChildProgram() {
  // Once reaped, the pid may belong to another process, so it must not be signalled. Otherwise the
  // kill is followed by a blocking wait, which leaves no zombie.
  if (m_pid <= 0 || m_ended) return;
  ::kill(m_pid, SIGKILL);
  int status = 0;
  ::waitpid(m_pid, &status, 0);
}

void ChildProgram::Signal(int signal) const {
  if (m_pid > 0 && !m_ended) ::kill(m_pid, signal);
}

// Gives the exit code once: a later call returns nullopt, as do a timeout, a child that never
// started and death by signal, which also sets m_signal. A timeout leaves the child running, so
// the caller may wait again.
std::optional<int> ChildProgram::WaitForExit(std::chrono::seconds timeout) {
  if (m_pid <= 0 || m_ended) return std::nullopt;
  const auto deadline = Clock::now() + timeout;
  // Looked at often at first, so that a short run is not held up; then
  // every 100 ms.
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    int status = 0;
    if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_ended = true;
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      if (WIFSIGNALED(status)) m_signal = WTERMSIG(status);
      return std::nullopt;
    }
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(pause);
    // The pauses run 1, 2, 4 and so on to 64 ms, then 100, because 128 is capped.
    pause = std::min(pause * 2, std::chrono::milliseconds(100));
  }
}

std::string ChildProgram::Output() const { return ReadAll(m_captured ? m_captured->out : nullptr); }

std::string ChildProgram::Errors() const { return ReadAll(m_captured ? m_captured->err : nullptr); }

ToolResult RunTool(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  ChildOptions options;
  options.capture = true;
  ChildProgram child(argv, {}, options);
  ToolResult result;
  if (!child.Started()) return result;
  // A death by signal and a timeout both become -1. After a timeout, the output so far is returned
  // and the destructor of child kills the program.
  result.nExitCode = child.WaitForExit(std::chrono::minutes(10)).value_or(-1);
  result.strOut = child.Output();
  result.strErr = child.Errors();
  return result;
}

std::string RunCommand(const std::string& command, int timeout) {
  // timeout(1) ends the command itself; the wait here is only a backstop.
  ChildOptions options;
  options.capture = true;
  ChildProgram shell({"/bin/sh", "-c", "timeout " + std::to_string(timeout) + " " + command + " 2>/dev/null"}, {},
                     options);
  if (!shell.Started()) return {};
  shell.WaitForExit(std::chrono::seconds(timeout + 5));
  return shell.Output();
}

}  // namespace corvane_test
