#include <mutex>
#include <string>

#include "tools/mvktool/interrupt_cleanup.h"

#include <windows.h>

// Windows has no signals: Ctrl+C, Ctrl+Break and a closed console window
// come to a handler of the console, on a thread of their own. The handler
// removes the file and lets the system end the tool as it ends any console
// program so interrupted.

namespace mvktool {
namespace {

std::recursive_mutex g_lock;  // held while a file is made and armed, and by the handler
std::wstring g_strPath;
bool g_bArmed = false;

BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
    std::lock_guard<std::recursive_mutex> guard(g_lock);
    if (g_bArmed) ::DeleteFileW(g_strPath.c_str());
    g_bArmed = false;
  }
  return FALSE;  // the system's own handling follows: the process ends
}

}  // namespace

HeldInterrupts::HeldInterrupts() { g_lock.lock(); }

HeldInterrupts::~HeldInterrupts() { g_lock.unlock(); }

void RemoveOnInterrupt(const std::filesystem::path& path) {
  HeldInterrupts held;
  static const bool installed = ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE) != 0;
  if (!installed) return;
  g_strPath = path.native();
  g_bArmed = true;
}

void KeepOnInterrupt() {
  HeldInterrupts held;
  g_bArmed = false;
}

}  // namespace mvktool
