#pragma once
// The choices a test binary's command line makes for the reader, for ctest
// to run a whole suite once more with each: --inflater=zlib inflates with
// zlib where the build would use ISA-L; --extraction=parallel extracts
// every package by worker threads, however small, so that the parallel way
// is held to the outcomes the tests expect of an extraction in entry order.

namespace corvane_test {

void ApplyReaderChoices(int argc, char** argv);

}  // namespace corvane_test
