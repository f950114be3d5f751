// The scripted user: actions on the program's windows, performed when the
// program waits for input with nothing pending.

#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/file_work.h"
#include "platform/headless/headless_state.h"

using headless::detail::GetState;
using window_core::Window;

namespace {

// What other threads tell the window thread's wait.
std::mutex g_threadMutex;
std::condition_variable g_threadWoken;
std::deque<headless::UserAction> g_threadActions;

// Performs the next action that a thread queued; false when there is none.
bool PerformThreadAction() {
  std::unique_lock<std::mutex> lock(g_threadMutex);
  if (g_threadActions.empty()) return false;
  const headless::UserAction action = std::move(g_threadActions.front());
  g_threadActions.pop_front();
  lock.unlock();
  headless::PerformUserAction(action);
  return true;
}

// The window a person would act on: the active one, else the last made
// top-level window that is visible.
HWND TargetWindow() {
  // An active window is taken without a look at its visibility; the search from the newest window
  // back runs only when there is none.
  if (HWND active = GetActiveWindow()) return active;
  const std::vector<HWND> windows = headless::TopLevelWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (IsWindowVisible(*it)) return *it;
  }
  return nullptr;
}

bool PressKey(UINT down, WPARAM key) {
  // Keys go to the active window; with none, they are not the program's.
  // A page that it shows has them first.
  const HWND active = GetActiveWindow();
  if (active == nullptr) return false;
  if (down == WM_KEYDOWN && headless::detail::OfferKeyToPage(active, key)) return true;
  PostMessageW(active, down, key, 1);
  PostMessageW(active, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
  return true;
}

bool ClickCaptionButton(WPARAM hit, DWORD needs) {
  const HWND window = TargetWindow();
  const Window* w = window_core::WindowRecord(window);
  if (w == nullptr || !(w->style & needs) || (w->style & WS_MINIMIZE)) return false;
  return PostMessageW(window, WM_NCLBUTTONDOWN, hit, 0) != FALSE;
}

bool Restore() {
  const HWND window = TargetWindow();
  const Window* w = window_core::WindowRecord(window);
  if (w == nullptr || !(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) return false;
  return PostMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0) != FALSE;
}

bool Resize(int width, int height) {
  // The system's sizing loop moves the border; the window hears of it at once.
  const HWND window = TargetWindow();
  const Window* w = window_core::WindowRecord(window);
  if (w == nullptr || !(w->style & WS_THICKFRAME) || (w->style & WS_MINIMIZE)) return false;
  return SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER) != FALSE;
}

}  // namespace

namespace headless {

const char* ActionName(ActionKind kind) {
  switch (kind) {
    case ActionKind::kPressEnter:
      return "enter";
    case ActionKind::kPressEscape:
      return "esc";
    case ActionKind::kPressTab:
      return "tab";
    case ActionKind::kAltF4:
      return "alt-f4";
    case ActionKind::kClickClose:
      return "close";
    case ActionKind::kMinimize:
      return "minimize";
    case ActionKind::kMaximize:
      return "maximize";
    case ActionKind::kRestore:
      return "restore";
    case ActionKind::kResize:
      return "resize";
    case ActionKind::kCall:
      return "call";
  }
  return "";
}

void QueueUserAction(UserAction action) { GetState().actions.push_back(std::move(action)); }

void QueueUserActionFromThread(UserAction action) {
  {
    const std::lock_guard<std::mutex> lock(g_threadMutex);
    g_threadActions.push_back(std::move(action));
  }
  g_threadWoken.notify_all();
}

bool PerformUserAction(const UserAction& action) {
  bool effective = false;
  switch (action.kind) {
    case ActionKind::kPressEnter:
      effective = PressKey(WM_KEYDOWN, VK_RETURN);
      break;
    case ActionKind::kPressEscape:
      effective = PressKey(WM_KEYDOWN, VK_ESCAPE);
      break;
    case ActionKind::kPressTab:
      effective = PressKey(WM_KEYDOWN, VK_TAB);
      break;
    case ActionKind::kAltF4:
      effective = PressKey(WM_SYSKEYDOWN, VK_F4);
      break;
    case ActionKind::kClickClose:
      effective = ClickCaptionButton(HTCLOSE, WS_SYSMENU);
      break;
    case ActionKind::kMinimize:
      effective = ClickCaptionButton(HTMINBUTTON, WS_MINIMIZEBOX);
      break;
    case ActionKind::kMaximize:
      effective = ClickCaptionButton(HTMAXBUTTON, WS_MAXIMIZEBOX);
      break;
    case ActionKind::kRestore:
      effective = Restore();
      break;
    case ActionKind::kResize:
      effective = Resize(action.width, action.height);
      break;
    case ActionKind::kCall:
      if (action.call) action.call();
      effective = true;
      break;
  }
  if (Observer* observer = GetState().observer) observer->OnUserAction(action, effective);
  return effective;
}

void SetScriptedPage(ScriptedPage page) { GetState().page = std::move(page); }

void SetPagesWaitForFilesInWriting(bool wait) { GetState().pagesWaitForFilesInWriting = wait; }

const std::vector<PageStepRecord>& PageStepsTaken() { return GetState().steps; }

void SetStallHandler(std::function<void()> handler) { GetState().stallHandler = std::move(handler); }

// Replaces the count still left over; it does not add to it.
void FailNextGetMessage(int count) { GetState().getMessageFailures = count; }

}  // namespace headless

namespace headless::detail {

void WakeFromThread() {
  // Under the lock: a wait that has just found nothing is asleep before
  // this wakes it.
  const std::lock_guard<std::mutex> lock(g_threadMutex);
  g_threadWoken.notify_all();
}

void ForgetThreadActions() {
  const std::lock_guard<std::mutex> lock(g_threadMutex);
  g_threadActions.clear();
}

void WaitForInput() {
  if (window_core::ThreadSignalRaised() || PerformThreadAction()) return;
  if (FileWorkRunning()) {
    // Not the user's turn: the program waits for the work beside it.
    {
      std::unique_lock<std::mutex> lock(g_threadMutex);
      g_threadWoken.wait(
          lock, [] { return window_core::ThreadSignalRaised() || !g_threadActions.empty() || !FileWorkRunning(); });
    }
    PerformThreadAction();
    return;
  }
  State& state = GetState();
  if (!state.actions.empty()) {
    const UserAction action = std::move(state.actions.front());
    state.actions.pop_front();
    PerformUserAction(action);
    return;
  }
  const std::uint64_t posted = state.wakes;
  const std::size_t actions = state.actions.size();
  if (state.stallHandler) {
    const std::function<void()> handler = state.stallHandler;
    handler();
  }
  if (state.wakes == posted && state.actions.size() == actions) throw Stalled();
}

}  // namespace headless::detail
