// The thread's message queue, sending and dispatching, and the default
// window procedure.

#include <algorithm>
#include <atomic>
#include <new>
#include <utility>

#include "platform/window_core/core_state.h"

using window_core::Find;
using window_core::Window;
using window_core::detail::GetState;

// A request for one message that another thread can make. The flag holds no count, so several
// raises before the window thread takes the message yield a single one. Window and message are set
// at creation, before the signal is handed out, and only read afterwards.
struct ThreadSignal {
  HWND window = nullptr;
  UINT message = 0;
  std::atomic<bool> raised{false};
};

namespace {

// A window filter also admits messages of that window's descendants. The range includes both ends,
// and 0 with 0 means no range: 0x100 to 0x102 takes WM_KEYDOWN (0x100) and WM_CHAR (0x102).
bool Matches(const MSG& message, HWND window, UINT filterMin, UINT filterMax) {
  if (window != nullptr && !window_core::IsSelfOrDescendant(window, message.hwnd)) return false;
  if (filterMin == 0 && filterMax == 0) return true;
  return message.message >= filterMin && message.message <= filterMax;
}

// The first waiting message that matches, WM_QUIT after every posted one.
bool TakeMessage(MSG* out, HWND window, UINT filterMin, UINT filterMax, bool remove) {
  auto& state = GetState();
  for (auto it = state.posted.begin(); it != state.posted.end(); ++it) {
    if (!Matches(*it, window, filterMin, filterMax)) continue;
    *out = *it;
    // Erasing invalidates the iterator, which is fine only because the function returns at once.
    if (remove) state.posted.erase(it);
    return true;
  }
  // Only once nothing posted is waiting: a signal's message tells that
  // something changed, so the newest state is taken when it comes.
  for (ThreadSignal* signal : state.signals) {
    // The acquire pairs with the release in RaiseThreadSignal: what the other thread wrote before
    // raising is visible once the flag is seen.
    if (!signal->raised.load(std::memory_order_acquire)) continue;
    // A signal whose window is gone can never be delivered, so its flag is dropped, even when the
    // caller only peeks.
    if (Find(signal->window) == nullptr) {
      signal->raised.store(false);
      continue;
    }
    MSG made{};
    made.hwnd = signal->window;
    made.message = signal->message;
    // A signal that the filter rejects stays raised for a later call.
    if (!Matches(made, window, filterMin, filterMax)) continue;
    made.time = window_core::Backend().Now();
    *out = made;
    // The flag is cleared before the caller handles the message, so a raise during the handling
    // brings another message instead of being lost.
    if (remove) signal->raised.store(false);
    return true;
  }
  // WM_QUIT belongs to no window, so the window filter is ignored and only the message range can
  // hold it back.
  if (state.quitPosted && (filterMin == 0 && filterMax == 0 ? true : WM_QUIT >= filterMin && WM_QUIT <= filterMax)) {
    *out = MSG{};
    out->message = WM_QUIT;
    out->wParam = static_cast<WPARAM>(static_cast<std::intptr_t>(state.quitCode));
    out->time = window_core::Backend().Now();
    // Removing clears the flag, so one PostQuitMessage ends one message loop; a peek without
    // removal leaves it set.
    if (remove) state.quitPosted = false;
    return true;
  }
  return false;
}

}  // namespace

// Calls the procedure directly, past the queue, and returns its result. The record is not touched
// after the call, because the procedure may have destroyed the window.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const Window* w = Find(window);
  if (w == nullptr || w->proc == nullptr) return 0;
  return w->proc(window, message, wParam, lParam);
}

// A null window is accepted and queues a message for no window, which DispatchMessageW later
// ignores; a handle without a record is refused.
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window != nullptr && Find(window) == nullptr) return FALSE;
  auto& state = GetState();
  MSG posted;
  posted.hwnd = window;
  posted.message = message;
  posted.wParam = wParam;
  posted.lParam = lParam;
  posted.time = window_core::Backend().Now();
  try {
    state.posted.push_back(posted);
  } catch (const std::bad_alloc&) {
    return FALSE;  // a full queue refuses the message, as the system's does
  }
  // A wait for input ends to take it.
  window_core::Backend().Wake();
  return TRUE;
}

// Quitting is a flag and not a queue entry, which lets TakeMessage deliver posted messages and
// signals first. A second call before it is taken replaces the exit code.
void PostQuitMessage(int exitCode) {
  auto& state = GetState();
  state.quitPosted = true;
  state.quitCode = exitCode;
  window_core::Backend().Wake();
}

ThreadSignal* CreateThreadSignal(HWND window, UINT message) {
  auto& state = GetState();
  try {
    // The room is reserved before the signal is allocated, so push_back cannot throw and leak it.
    // The list only refers to the signal; the caller keeps it until DestroyThreadSignal.
    state.signals.reserve(state.signals.size() + 1);
    auto* signal = new ThreadSignal;
    signal->window = window;
    signal->message = message;
    state.signals.push_back(signal);
    return signal;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// The signal leaves the list before it is freed, so TakeMessage never meets a dangling pointer. No
// thread may raise it from here on.
void DestroyThreadSignal(ThreadSignal* signal) {
  if (signal == nullptr) return;
  std::erase(GetState().signals, signal);
  delete signal;
}

// Meant for other threads, so it touches only the atomic flag and not the window table or the
// queue. The flag is set before the wake, so that the woken thread finds it.
void RaiseThreadSignal(ThreadSignal* signal) {
  if (signal == nullptr) return;
  signal->raised.store(true, std::memory_order_release);
  window_core::Backend().WakeFromThread();
}

namespace window_core {

// Only looks: flags stay raised, and signals of vanished windows are passed over, as TakeMessage
// would not deliver them either.
bool ThreadSignalRaised() {
  const auto& signals = GetState().signals;
  return std::any_of(signals.begin(), signals.end(), [](const ThreadSignal* signal) {
    return signal->raised.load(std::memory_order_acquire) && Find(signal->window) != nullptr;
  });
}

}  // namespace window_core

// Never waits. Unlike GetMessageW it returns TRUE for WM_QUIT as well, so the caller has to check
// for that message itself.
BOOL PeekMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (message == nullptr) return FALSE;
  return TakeMessage(message, window, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

// Has three results: 0 for WM_QUIT, 1 for other messages and -1 for failure. A loop that tests
// only for nonzero would carry on after -1.
BOOL GetMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax) {
  if (message == nullptr || window_core::Backend().RefusesGetMessage()) return -1;
  // The backend's input arrives while the thread waits: it posts what the
  // program is to see.
  while (!TakeMessage(message, window, filterMin, filterMax, true)) window_core::Backend().WaitForInput();
  return message->message == WM_QUIT ? FALSE : TRUE;
}

// The WM_CHAR goes to the back of the queue, so it arrives after whatever was already posted. Only
// Enter, Esc and Tab yield one; the result is also FALSE when posting fails.
BOOL TranslateMessage(const MSG* message) {
  if (message == nullptr || message->message != WM_KEYDOWN) return FALSE;
  switch (message->wParam) {
    case VK_RETURN:
      return PostMessageW(message->hwnd, WM_CHAR, L'\r', message->lParam);
    case VK_ESCAPE:
      return PostMessageW(message->hwnd, WM_CHAR, 0x1B, message->lParam);
    case VK_TAB:
      return PostMessageW(message->hwnd, WM_CHAR, L'\t', message->lParam);
    default:
      return FALSE;
  }
}

LRESULT DispatchMessageW(const MSG* message) {
  if (message == nullptr || message->hwnd == nullptr) return 0;
  return SendMessageW(message->hwnd, message->message, message->wParam, message->lParam);
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(window);
  if (w == nullptr) return 0;
  switch (message) {
    case WM_NCCREATE:
      // Zero in answer to WM_NCCREATE would refuse the window's creation.
      return TRUE;
    case WM_SETTEXT:
      w->text = lParam != 0 ? reinterpret_cast<const wchar_t*>(lParam) : L"";
      window_core::Backend().TextChanged(*w);
      return TRUE;
    case WM_GETTEXT:
      // For WM_GETTEXT, wParam is the buffer's size in characters and lParam the buffer.
      return GetWindowTextW(window, reinterpret_cast<wchar_t*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_SETICON: {
      HICON icon = reinterpret_cast<HICON>(lParam);
      HICON& slot = wParam == ICON_BIG ? w->bigIcon : w->smallIcon;
      // The replaced icon is handed back to the sender and not destroyed here.
      const HICON previous = std::exchange(slot, icon);
      window_core::Backend().IconsChanged(*w);
      return reinterpret_cast<LRESULT>(previous);
    }
    case WM_CLOSE:
      // A procedure that wants to keep its window open must handle WM_CLOSE itself. Dialogs do not
      // get here, as DefDlgProcW turns the message into a Cancel command.
      DestroyWindow(window);
      return 0;
    case WM_NCLBUTTONDOWN:
      // A click on a caption button of a top-level window.
      if (w->parent != nullptr) return 0;
      // Closing runs through WM_SYSCOMMAND, WM_CLOSE and then DestroyWindow. Each message is sent
      // to the window's own procedure, which can step in at either stage. The button works only if
      // the style has it.
      if (wParam == HTCLOSE && (w->style & WS_SYSMENU)) return SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, lParam);
      if (wParam == HTMINBUTTON && (w->style & WS_MINIMIZEBOX)) {
        return SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, lParam);
      }
      if (wParam == HTMAXBUTTON && (w->style & WS_MAXIMIZEBOX)) {
        return SendMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, lParam);
      }
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4 && w->parent == nullptr) return SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command are not part of the command: 0xF061 & 0xFFF0 is
      // 0xF060, SC_CLOSE.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          return SendMessageW(window, WM_CLOSE, 0, 0);
        case SC_MINIMIZE:
          ShowWindow(window, SW_MINIMIZE);
          return 0;
        case SC_MAXIMIZE:
          ShowWindow(window, SW_MAXIMIZE);
          return 0;
        case SC_RESTORE:
          ShowWindow(window, SW_RESTORE);
          return 0;
        default:
          return 0;
      }
    default:
      return 0;
  }
}

DWORD GetCurrentThreadId() {
  // Every thread gets its own number the first time it asks.
  static std::atomic<DWORD> next{1};
  // Initialised once per thread, on its first call; the atomic increment keeps two threads from
  // drawing the same number. The first thread to ask gets 1, the next 2.
  thread_local const DWORD id = next++;
  return id;
}
