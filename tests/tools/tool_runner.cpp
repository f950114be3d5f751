/*
 * Starts a child process, waits for it, and hands back its output and exit status. RunTool points
 * the child's standard output and error at two temporary files, and ReadAll reads them once
 * waitpid has returned. If the child cannot be started, the result keeps its default status of -1.
 */
#include "tests/tools/tool_runner.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

extern char** environ;

namespace corvane_test {
namespace {

std::string ReadAll(std::FILE* file) {
  std::string text;
  // The child wrote through a duplicate of this descriptor and so moved the shared offset; without
  // the rewind, reading would start at the end of the output.
  std::rewind(file);
  char block[4096];
  while (const std::size_t got = std::fread(block, 1, sizeof block, file)) text.append(block, got);
  return text;
}

}  // namespace

ToolResult RunTool(const std::string& program, const std::vector<std::string>& args) {
  ToolResult result;
  // Anonymous files take the output: no pipe can fill up and block the child.
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  if (!out || !err) {
    if (out) std::fclose(out);
    if (err) std::fclose(err);
    return result;
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fileno(out), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fileno(err), STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned == 0) {
    int status = 0;
    // A child ended by a signal fails WIFEXITED, so nExitCode stays -1.
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.nExitCode = WEXITSTATUS(status);
  }
  result.strOut = ReadAll(out);
  result.strErr = ReadAll(err);
  std::fclose(out);
  std::fclose(err);
  return result;
}

}  // namespace corvane_test
