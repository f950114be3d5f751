// The thread's message queue merged with the GLib main loop, sending and
// dispatching, and the default window procedure.

#include <atomic>
#include <new>
#include <utility>

#include "platform/gtk/gtk_state.h"
#include "platform/os/text.h"

using gtk_backend::detail::Find;
using gtk_backend::detail::GetState;
using gtk_backend::detail::Window;

namespace {

// Posted messages wait in one list of the shared state, while a quit is only a flag and an exit
// code beside it. GetMessageW takes from both through TakeMessage and runs the GLib loop until
// something matches; PeekMessageW looks once and does not wait. TranslateMessage may post a
// character for a key message, and DispatchMessageW hands a message to its window's procedure.
// SendMessageW calls that procedure at once, past the list, and DefWindowProcW holds the default
// answers, some of which send a further message.
bool Matches(const MSG& message, HWND window, UINT filterMin, UINT filterMax) {
  if (window != nullptr && !gtk_backend::detail::IsSelfOrDescendant(window, message.hwnd)) return false;
  if (filterMin == 0 && filterMax == 0) return true;
  return message.message >= filterMin && message.message <= filterMax;
}

// Milliseconds from the monotonic clock's microseconds: 1,500,000 gives 1500. The cast wraps after
// 2^32 ms, about 49.7 days, so only the difference of two times means anything.
DWORD Now() { return static_cast<DWORD>(g_get_monotonic_time() / 1000); }

// The first waiting message that matches, WM_QUIT after every posted one.
bool TakeMessage(MSG* out, HWND window, UINT filterMin, UINT filterMax, bool remove) {
  auto& state = GetState();
  for (auto it = state.posted.begin(); it != state.posted.end(); ++it) {
    if (!Matches(*it, window, filterMin, filterMax)) continue;
    *out = *it;
    // The copy comes first because erasing invalidates the iterator; the return right after keeps
    // the loop from using it again.
    if (remove) state.posted.erase(it);
    return true;
  }
  // A quit is held to the message range but not to the window: the range 0x100 to 0x108 leaves it
  // waiting, since WM_QUIT is 0x12.
  if (state.quitPosted && (filterMin == 0 && filterMax == 0 ? true : WM_QUIT >= filterMin && WM_QUIT <= filterMax)) {
    *out = MSG{};
    out->message = WM_QUIT;
    out->wParam = static_cast<WPARAM>(static_cast<std::intptr_t>(state.quitCode));
    out->time = Now();
    if (remove) state.quitPosted = false;
    return true;
  }
  return false;
}

}  // namespace

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const Window* w = Find(window);
  if (w == nullptr || w->proc == nullptr) return 0;
  // The procedure may destroy the window, so w must not be used after this call.
  return w->proc(window, message, wParam, lParam);
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null window is allowed: such a message can be taken from the list, but DispatchMessageW
  // passes it to no procedure.
  if (window != nullptr && Find(window) == nullptr) return FALSE;
  MSG posted;
  posted.hwnd = window;
  posted.message = message;
  posted.wParam = wParam;
  posted.lParam = lParam;
  posted.time = Now();
  try {
    GetState().posted.push_back(posted);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  // A wait in the main loop ends to take it.
  g_main_context_wakeup(nullptr);
  return TRUE;
}

// A second call before the quit is taken replaces the exit code, so at most one quit waits.
void PostQuitMessage(int exitCode) {
  auto& state = GetState();
  state.quitPosted = true;
  state.quitCode = exitCode;
  g_main_context_wakeup(nullptr);
}

BOOL PeekMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (message == nullptr) return FALSE;
  return TakeMessage(message, window, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL GetMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax) {
  // -1 is not zero, so a loop that stops only on FALSE would go on after it.
  if (message == nullptr) return -1;
  // GTK's events and WebKit's callbacks run while the thread waits; they
  // post what the program is to see.
  while (!TakeMessage(message, window, filterMin, filterMax, true)) g_main_context_iteration(nullptr, TRUE);
  return message->message == WM_QUIT ? FALSE : TRUE;
}

// The character goes to the end of the list, behind whatever already waits there, and carries the
// key's lParam.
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
      return TRUE;
    case WM_SETTEXT: {
      w->text = lParam != 0 ? reinterpret_cast<const wchar_t*>(lParam) : L"";
      const std::string text = os::ToUtf8(w->text);
      if (w->parent == nullptr) {
        gtk_window_set_title(GTK_WINDOW(w->widget), text.c_str());
      } else if (w->content != nullptr && GTK_IS_LABEL(w->content)) {
        gtk_label_set_text(GTK_LABEL(w->content), text.c_str());
      }
      return TRUE;
    }
    case WM_GETTEXT:
      return GetWindowTextW(window, reinterpret_cast<wchar_t*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_SETICON: {
      HICON icon = reinterpret_cast<HICON>(lParam);
      // Any wParam but ICON_BIG means the small icon. The slot changes before ApplyIcons, which
      // reads both slots; the old handle goes back to the sender and is not destroyed here.
      HICON& slot = wParam == ICON_BIG ? w->bigIcon : w->smallIcon;
      const HICON previous = std::exchange(slot, icon);
      if (w->parent == nullptr) gtk_backend::detail::ApplyIcons(*w);
      return reinterpret_cast<LRESULT>(previous);
    }
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_SYSKEYDOWN:
      // Closing goes by WM_SYSCOMMAND, then WM_CLOSE, then DestroyWindow, so the window's own
      // procedure can step in at either message.
      if (wParam == VK_F4 && w->parent == nullptr) return SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits are dropped before comparing: 0xF063 still counts as SC_CLOSE, 0xF060.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          return SendMessageW(window, WM_CLOSE, 0, 0);
        case SC_MINIMIZE:
          ShowWindow(window, SW_MINIMIZE);
          return 0;
        case SC_MAXIMIZE:
          ShowWindow(window, SW_SHOWMAXIMIZED);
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
  static std::atomic<DWORD> next{1};
  // A thread draws its number on its first call, 1 for the first that asks, and keeps it; it is
  // not the system's thread id.
  thread_local const DWORD id = next++;
  return id;
}
