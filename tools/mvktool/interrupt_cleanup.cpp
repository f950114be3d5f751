#include "tools/mvktool/interrupt_cleanup.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace mvktool {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// What the handler reads: a plain buffer and a flag, nothing that
// allocates.
std::array<char, 4096> g_szPath{};
volatile sig_atomic_t g_bArmed = 0;

void OnInterrupt(int signal) {
  if (g_bArmed) ::unlink(g_szPath.data());
  // Ended by the signal itself, so that the status says so.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

sigset_t InterruptSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kSignals) sigaddset(&set, signal);
  return set;
}

void InstallHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  for (int signal : kSignals) {
    struct sigaction previous {};
    // A signal ignored when the tool started (nohup) stays ignored.
    if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

}  // namespace

HeldInterrupts::HeldInterrupts() {
  const sigset_t set = InterruptSet();
  ::sigprocmask(SIG_BLOCK, &set, nullptr);
}

HeldInterrupts::~HeldInterrupts() {
  const sigset_t set = InterruptSet();
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void RemoveOnInterrupt(const std::filesystem::path& path) {
  const std::string& native = path.native();
  if (native.size() >= g_szPath.size()) return;
  HeldInterrupts held;
  std::memcpy(g_szPath.data(), native.c_str(), native.size() + 1);
  g_bArmed = 1;
  InstallHandlers();
}

void KeepOnInterrupt() { g_bArmed = 0; }

}  // namespace mvktool
