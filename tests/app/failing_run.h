#pragma once
// One run of the program on a package in which one allocation fails, for
// the binaries that link failing_allocator.cpp.

#include <string>

#include "tests/app/failing_allocator.h"

namespace corvane_test {

struct FailingRun {
  int exitCode = -1;
  bool stuck = false;    // it waited with nothing left that a user could close
  bool escaped = false;  // std::bad_alloc left the program
  AllocationCount count;
};

// Runs corvane on the package with allocation `failAt` failing (none when
// negative). A window that the run leaves waiting is closed as its user
// would close it. Observers are the caller's to set around the run.
FailingRun RunProgramFailingAt(std::string package, long failAt);

}  // namespace corvane_test
