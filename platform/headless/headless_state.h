#pragma once
// The headless backend's own state, shared by its source files: the screen
// settings, the message boxes shown and the scripted user. The windows
// themselves are the window core's records (window_core/window_backend.h).
// Nothing outside platform/headless includes this.

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/headless/headless_control.h"
#include "platform/window_core/window_backend.h"

namespace headless::detail {

struct State {
  Metrics metrics;
  DWORD clock = 0;
  int getMessageFailures = 0;
  std::uint64_t wakes = 0;  // how many messages were posted, WM_QUIT included
  std::vector<MessageBoxRecord> boxes;
  std::vector<PageRecord> pages;
  ScriptedPage page;
  bool pagesWaitForFilesInWriting = true;
  std::vector<PageStepRecord> steps;
  std::deque<BoxReply> answers;
  std::deque<UserAction> actions;
  std::function<void()> stallHandler;
  Observer* observer = nullptr;
};

State& GetState();

// Tells the observer about a window (made, shown, hidden, moved, resized).
void NotifyWindowChanged(HWND window);
// Snapshot for the control interface and the observer.
WindowState MakeWindowState(const window_core::Window& window);

// Gives a key the user pressed to the page that `topLevel` shows (the
// scripted page has it first); false when it shows none.
bool OfferKeyToPage(HWND topLevel, WPARAM key);

// Called when the thread waits with nothing pending: while file work runs
// beside it (platform/file_work.h), the work's next report or an action a
// thread queued; otherwise the scripted user's next action, or the stall
// handler. Returns when something may be pending.
void WaitForInput();
// Another thread raised a signal, queued an action, or its file work ended.
void WakeFromThread();
// Forgets the actions that threads queued.
void ForgetThreadActions();

}  // namespace headless::detail
