#pragma once
// The message loop with its message filters and idle handlers, as
// CMessageLoop runs it. Filters and handlers are kept in the order of
// registration and never removed.

#include <vector>

#include "platform/window_system.h"

class CMessageFilter {
 public:
  // TRUE when the message has been handled and must not be dispatched.
  virtual BOOL PreTranslateMessage(MSG* message) = 0;

 protected:
  ~CMessageFilter() = default;
};

class CIdleHandler {
 public:
  // The result is ignored by the loop.
  virtual BOOL OnIdle() = 0;

 protected:
  ~CIdleHandler() = default;
};

class CMessageLoop {
 public:
  virtual ~CMessageLoop() = default;

  // FALSE for a null pointer; otherwise appends it.
  BOOL AddMessageFilter(CMessageFilter* filter);
  BOOL AddIdleHandler(CIdleHandler* handler);

  // Runs until WM_QUIT and returns its wParam:
  //   1. while idle is allowed and no message is waiting (PeekMessageW,
  //      PM_NOREMOVE), run OnIdle(count) and count up; a FALSE result ends
  //      the idle phase;
  //   2. GetMessageW: -1 goes back to 1 with the idle state unchanged, 0
  //      (WM_QUIT) ends the loop;
  //   3. PreTranslateMessage; when no filter took the message,
  //      TranslateMessage and DispatchMessageW;
  //   4. unless IsIdleMessage says otherwise, idle is allowed again with
  //      the count back at 0.
  int Run();

  // The filters, last registered first; TRUE at the first that handles it.
  virtual BOOL PreTranslateMessage(MSG* message);
  // Every idle handler in the order of registration; returns FALSE.
  virtual BOOL OnIdle(int idleCount);

  // FALSE for the messages after which no idle pass follows: WM_MOUSEMOVE,
  // WM_NCMOUSEMOVE, WM_PAINT and the system timer 0x0118.
  static BOOL IsIdleMessage(const MSG* message);

  // The message being processed.
  MSG m_msg;

 private:
  std::vector<CMessageFilter*> m_filters;
  std::vector<CIdleHandler*> m_idleHandlers;
};
