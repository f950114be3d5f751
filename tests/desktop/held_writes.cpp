// Preloaded into a program under test (LD_PRELOAD), holds the writing of
// one file: the first write into a file whose name ends with
// $CORVANE_TEST_HELD_FILE waits until the file $CORVANE_TEST_RELEASE exists
// (for at most a minute), and the writing then goes on as usual. A desktop
// test so sees the program while that file is still being written, however
// fast the machine writes it. Every other call goes straight through.

#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

using OpenFunction = int (*)(const char*, int, ...);
using WriteFunction = ssize_t (*)(int, const void*, size_t);
using CloseFunction = int (*)(int);

OpenFunction g_open = nullptr;
OpenFunction g_open64 = nullptr;
WriteFunction g_write = nullptr;
CloseFunction g_close = nullptr;
const char* g_held = nullptr;
const char* g_release = nullptr;

std::atomic<int> g_heldFd{-1};
std::atomic<bool> g_released{false};

// The system's own call, found at its first use: a library's start-up may
// come before this one's.
template <typename Function>
Function System(Function& function, const char* name) {
  if (function == nullptr) function = reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
  return function;
}

// Before the program runs; the program's children (the web engine's
// processes) do without this library.
__attribute__((constructor)) void Start() {
  g_held = std::getenv("CORVANE_TEST_HELD_FILE");
  g_release = std::getenv("CORVANE_TEST_RELEASE");
  ::unsetenv("LD_PRELOAD");
}

bool IsHeldName(const char* path) {
  if (path == nullptr || g_held == nullptr || *g_held == '\0') return false;
  const std::size_t length = std::strlen(path);
  const std::size_t heldLength = std::strlen(g_held);
  return length >= heldLength && std::strcmp(path + length - heldLength, g_held) == 0;
}

int Opened(const char* path, int flags, int fd) {
  if (fd >= 0 && (flags & (O_WRONLY | O_RDWR)) != 0 && IsHeldName(path)) g_heldFd = fd;
  return fd;
}

void WaitForRelease() {
  for (int i = 0; i < 3000 && g_release != nullptr && ::access(g_release, F_OK) != 0; ++i) {
    const timespec pause{0, 20 * 1000 * 1000};
    ::nanosleep(&pause, nullptr);
  }
  g_released = true;
}

// The mode that comes after the flags only where they create a file.
mode_t ModeOf(int flags, va_list args) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  return Opened(path, flags, System(g_open, "open")(path, flags, mode));
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  return Opened(path, flags, System(g_open64, "open64")(path, flags, mode));
}

ssize_t write(int fd, const void* data, size_t size) {
  if (fd >= 0 && fd == g_heldFd.load() && !g_released.load()) WaitForRelease();
  return System(g_write, "write")(fd, data, size);
}

int close(int fd) {
  int expected = fd;
  g_heldFd.compare_exchange_strong(expected, -1);
  return System(g_close, "close")(fd);
}

}  // extern "C"
