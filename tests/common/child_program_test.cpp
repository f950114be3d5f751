// The child-process runner that every test starts programs with: what a
// program is given (arguments, environment changes, working directory, a
// descriptor of the test's) and what the test gets back (output, exit
// status, the signal it died of).

#include "tests/common/child_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include "tests/common/temp_dir.h"

namespace corvane_test {
namespace {

// The bound for programs that end by themselves within moments. One that hangs makes WaitForExit
// return nothing, so the comparison with the expected status fails instead of the test hanging.
constexpr std::chrono::seconds kEnd{30};

TEST(ChildProgram, RunToolKeepsBothOutputsAndTheExitStatus) {
  const ToolResult ran = RunTool("sh", {"-c", "echo out; echo err >&2; exit 3"});
  EXPECT_EQ(ran.nExitCode, 3);
  EXPECT_EQ(ran.strOut, "out\n");
  EXPECT_EQ(ran.strErr, "err\n");
  // A path that leads nowhere has to give -1, not a status such as the 127 with which a shell
  // reports an unknown command.
  EXPECT_EQ(RunTool("/no/such/program", {}).nExitCode, -1);
}

TEST(ChildProgram, GetsTheEnvironmentChangesAndItsWorkingDirectory) {
  TempDir work;
  ::setenv("CORVANE_TEST_KEPT", "kept", 1);
  ChildOptions options;
  options.capture = true;
  options.workingDirectory = work.path().string();
  // The child's shell expands the variables: the first comes from the test's own environment, the
  // second from the map.
  ChildProgram program({"sh", "-c", "printf '%s %s %s' \"$CORVANE_TEST_KEPT\" \"$CORVANE_TEST_PUT\" \"$PWD\""},
                       {{"CORVANE_TEST_PUT", "put"}}, options);
  ASSERT_TRUE(program.Started());
  EXPECT_EQ(program.WaitForExit(kEnd), 0);
  EXPECT_EQ(program.Output(), "kept put " + work.path().string());
  ::unsetenv("CORVANE_TEST_KEPT");
}

TEST(ChildProgram, WritesToTheDescriptorItIsGivenAsThree) {
  int fds[2];
  // Close-on-exec keeps the program from inheriting the pipe under the test's own numbers.
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  ChildOptions options;
  options.descriptor3 = fds[1];
  ChildProgram program({"sh", "-c", "echo ready >&3"}, {}, options);
  ::close(fds[1]);
  EXPECT_EQ(program.WaitForExit(kEnd), 0);
  char buffer[16] = {};
  // Five letters and the newline wait in the pipe after the program has ended. The test's write
  // end is closed by now, so a program that wrote nothing gives 0 here rather than a read that
  // blocks.
  EXPECT_EQ(::read(fds[0], buffer, sizeof buffer), 6);
  EXPECT_STREQ(buffer, "ready\n");
  ::close(fds[0]);
}

TEST(ChildProgram, ARunningProgramIsWaitedForBoundedlyAndEndsByItsSignal) {
  ChildProgram program({"sleep", "600"});
  ASSERT_TRUE(program.Started());
  EXPECT_EQ(program.WaitForExit(std::chrono::seconds(0)), std::nullopt);  // still running
  // An empty result has two meanings, and the signal tells them apart: 0 while the program runs,
  // SIGTERM below.
  EXPECT_EQ(program.TerminatingSignal(), 0);
  program.Signal(SIGTERM);
  EXPECT_EQ(program.WaitForExit(kEnd), std::nullopt);
  EXPECT_EQ(program.TerminatingSignal(), SIGTERM);
}

TEST(ChildProgram, RunCommandGoesThroughTheShell) {
  // The shell's quoting leaves two arguments, and printf repeats its format for each.
  EXPECT_EQ(RunCommand("printf '%s|' 'a b' c"), "a b|c|");
  EXPECT_EQ(RunCommand("echo seen; echo dropped >&2"), "seen\n");
}

}  // namespace
}  // namespace corvane_test
