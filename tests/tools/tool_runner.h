#pragma once
// Runs one of the program's command-line tools as a child process and
// collects what it wrote and how it ended.

#include <string>
#include <vector>

namespace corvane_test {

struct ToolResult {
  int nExitCode = -1;  // the exit status; -1 when it did not exit normally
  std::string strOut;  // everything written to standard output
  std::string strErr;  // everything written to standard error
};

// Runs the program with the arguments (no shell involved); the child
// inherits the environment. A program named without a slash is looked for
// in PATH.
ToolResult RunTool(const std::string& program, const std::vector<std::string>& args);

}  // namespace corvane_test
