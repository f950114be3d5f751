#pragma once
// The application module, as CAppModule provides it: the instance handle
// that serves as module and resource instance, the main thread, and one
// message loop per thread, found by thread ID.

#include <map>

#include "platform/com/guid.h"
#include "platform/window_system.h"

class CMessageLoop;

class CAppModule {
 public:
  // Records `instance` as module and resource instance and the calling
  // thread as the main thread. No object map and no type library are used
  // by this layer; they are accepted for the sake of the call's shape.
  HRESULT Init(const void* objectMap, HINSTANCE instance, const GUID* libraryId = nullptr);
  // Forgets the loops and the instance.
  void Term();

  HINSTANCE GetModuleInstance() const { return m_hInstance; }
  HINSTANCE GetResourceInstance() const { return m_hInstResource; }
  DWORD MainThreadId() const { return m_dwMainThreadID; }

  // Registers `loop` for the calling thread; FALSE when the thread has one
  // already or `loop` is null.
  BOOL AddMessageLoop(CMessageLoop* loop);
  // Unregisters the calling thread's loop; FALSE when it has none.
  BOOL RemoveMessageLoop();
  // The loop registered for `threadId`, or null.
  CMessageLoop* GetMessageLoop(DWORD threadId = ::GetCurrentThreadId()) const;

 private:
  HINSTANCE m_hInstance = nullptr;
  HINSTANCE m_hInstResource = nullptr;
  DWORD m_dwMainThreadID = 0;
  std::map<DWORD, CMessageLoop*> m_loops;
};

// The program's one module object.
extern CAppModule g_appModule;
