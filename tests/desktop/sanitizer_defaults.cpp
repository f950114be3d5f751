// The sanitizers' options for a test that runs the toolkit and the web
// engine in its own process: their own reports are not the test's. Read by
// a sanitizer build at start, before the environment's options, which
// still win; other builds never call them.

extern "C" const char* __lsan_default_options() { return CORVANE_LSAN_OPTIONS; }
extern "C" const char* __ubsan_default_options() { return CORVANE_UBSAN_OPTIONS; }
