#pragma once
// The one way tests start other programs: as a child process of the test,
// with the test's environment and changes to it, and with its standard
// output and error where the test wants them. Every wait is bounded;
// whatever is still running when its object goes is killed.
//
//   ChildProgram program({CORVANE_PATH, package}, {{"TMPDIR", temp}});
//   EXPECT_EQ(program.WaitForExit(std::chrono::seconds(30)), 0);
//
//   ToolResult listed = RunTool(MVKTOOL_PATH, {"list", package});  // to its end
//   std::string windows = RunCommand("xdotool search --name Corvane");

#include <sys/types.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane_test {

// How a program is started beyond its arguments and environment.
struct ChildOptions {
  std::string workingDirectory;  // empty: the test's own
  std::string standardError;     // a file that gets its standard error; empty: the test's
  // Standard output and error kept, for Output() and Errors(); in files,
  // so that no pipe can fill up and hold the program.
  bool capture = false;
  bool quiet = false;    // standard output and error to /dev/null
  int descriptor3 = -1;  // a descriptor of the test's that the program gets as its descriptor 3
};

class ChildProgram {
 public:
  // `argv[0]` is looked for in PATH when it has no slash; `environment` is
  // put into the test's own for the program.
  explicit ChildProgram(const std::vector<std::string>& argv,
                        const std::map<std::string, std::string>& environment = {}, const ChildOptions& options = {});
  // A child that this process has without having started it, as a
  // subreaper gets the programs that its children leave behind.
  static std::unique_ptr<ChildProgram> Adopt(pid_t child);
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
  // What it wrote so far, with ChildOptions::capture.
  std::string Output() const;
  std::string Errors() const;

 private:
  ChildProgram() = default;
  struct Captured;
  pid_t m_pid = -1;
  bool m_ended = false;
  int m_signal = 0;
  std::shared_ptr<Captured> m_captured;
};

struct ToolResult {
  int nExitCode = -1;  // the exit status; -1 when it did not exit normally
  std::string strOut;  // everything written to standard output
  std::string strErr;  // everything written to standard error
};

// Runs the program with the arguments (no shell involved) to its end, and
// what it wrote; the program inherits the environment. One that has not
// ended after ten minutes is killed.
ToolResult RunTool(const std::string& program, const std::vector<std::string>& args);

// Runs a command line through the shell, bounded by `timeout` seconds; its
// standard output (its errors are dropped).
std::string RunCommand(const std::string& command, int timeout = 10);

}  // namespace corvane_test
