#pragma once

// What a sanitizer build of the program is told when a test starts it: the
// reports of the toolkit and the web engine that are theirs, not ours (see
// lsan_suppressions.txt and ubsan_suppressions.txt). A build without the
// sanitizers ignores them. The texts are made once by the build
// (tests/CMakeLists.txt); tests that run the toolkit in their own process
// take the same from sanitizer_defaults.cpp.

#include <map>
#include <string>

namespace corvane_test {

inline void PutSanitizerOptions(std::map<std::string, std::string>& environment) {
  environment["LSAN_OPTIONS"] = CORVANE_LSAN_OPTIONS;
  environment["UBSAN_OPTIONS"] = CORVANE_UBSAN_OPTIONS;
}

}  // namespace corvane_test
