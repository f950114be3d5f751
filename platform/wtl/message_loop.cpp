#include "platform/wtl/message_loop.h"

BOOL CMessageLoop::AddMessageFilter(CMessageFilter* filter) {
  if (filter == nullptr) return FALSE;
  m_filters.push_back(filter);
  return TRUE;
}

BOOL CMessageLoop::AddIdleHandler(CIdleHandler* handler) {
  if (handler == nullptr) return FALSE;
  m_idleHandlers.push_back(handler);
  return TRUE;
}

int CMessageLoop::Run() {
  bool idle = true;
  int idleCount = 0;
  for (;;) {
    while (idle && !::PeekMessageW(&m_msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(idleCount++)) idle = false;
    }
    const BOOL got = ::GetMessageW(&m_msg, nullptr, 0, 0);
    if (got == -1) continue;  // a failed wait is retried with the idle state as it was
    if (got == 0) break;
    if (!PreTranslateMessage(&m_msg)) {
      ::TranslateMessage(&m_msg);
      ::DispatchMessageW(&m_msg);
    }
    if (IsIdleMessage(&m_msg)) {
      idle = true;
      idleCount = 0;
    }
  }
  return static_cast<int>(m_msg.wParam);
}

BOOL CMessageLoop::PreTranslateMessage(MSG* message) {
  // Index-based: a filter may register another one while it runs.
  for (std::size_t i = m_filters.size(); i-- > 0;) {
    if (m_filters[i]->PreTranslateMessage(message)) return TRUE;
  }
  return FALSE;
}

BOOL CMessageLoop::OnIdle(int) {
  // Index-based: a handler may register another one while it runs.
  for (std::size_t i = 0; i < m_idleHandlers.size(); ++i) m_idleHandlers[i]->OnIdle();
  return FALSE;
}

BOOL CMessageLoop::IsIdleMessage(const MSG* message) {
  switch (message->message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_PAINT:
    case WM_SYSTIMER:
      return FALSE;
    default:
      return TRUE;
  }
}
