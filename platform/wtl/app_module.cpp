/*
 * Holds the instance handles and a map from thread ID to message loop. Adding and removing touch
 * the calling thread's entry, while lookup takes a thread ID.
 */
#include "platform/wtl/app_module.h"

CAppModule g_appModule;

HRESULT CAppModule::Init(const void*, HINSTANCE instance, const GUID*) {
  m_hInstance = instance;
  m_hInstResource = instance;
  m_dwMainThreadID = ::GetCurrentThreadId();
  m_loops.clear();
  return S_OK;
}

void CAppModule::Term() {
  m_loops.clear();
  m_hInstance = nullptr;
  m_hInstResource = nullptr;
  m_dwMainThreadID = 0;
}

BOOL CAppModule::AddMessageLoop(CMessageLoop* loop) {
  if (loop == nullptr) return FALSE;
  // emplace does not overwrite, so the thread's first loop stays registered.
  return m_loops.emplace(::GetCurrentThreadId(), loop).second ? TRUE : FALSE;
}

BOOL CAppModule::RemoveMessageLoop() { return m_loops.erase(::GetCurrentThreadId()) != 0 ? TRUE : FALSE; }

CMessageLoop* CAppModule::GetMessageLoop(DWORD threadId) const {
  auto it = m_loops.find(threadId);
  return it == m_loops.end() ? nullptr : it->second;
}
