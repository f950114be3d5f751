#pragma once
// The system's wait cursor for as long as the object lives, as CWaitCursor
// sets it: the cursor that was current before comes back at the end.

#include "platform/window_system.h"

class CWaitCursor {
 public:
  CWaitCursor() : m_hWaitCursor(::LoadCursorW(nullptr, IDC_WAIT)) { m_hOldCursor = ::SetCursor(m_hWaitCursor); }
  ~CWaitCursor() { ::SetCursor(m_hOldCursor); }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

 private:
  HCURSOR m_hWaitCursor = nullptr;
  HCURSOR m_hOldCursor = nullptr;
};
