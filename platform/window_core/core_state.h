#pragma once
// The window core's own state, shared by its source files only.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/window_core/window_table.h"

namespace window_core::detail {

struct State {
  std::map<HWND, Window> windows;
  std::uintptr_t nextHandle = 0x10000;
  std::uint64_t nextOrder = 1;
  std::map<std::wstring, WNDPROC> classes;  // by lower-case name
  ATOM nextAtom = 0xC000;

  std::deque<MSG> posted;
  // In the order they were made.
  std::vector<ThreadSignal*> signals;
  bool quitPosted = false;
  int quitCode = 0;

  HWND active = nullptr;
  HCURSOR cursor = nullptr;
  std::vector<std::unique_ptr<Icon>> icons;
};

State& GetState();

// The system's cursors.
HCURSOR ArrowCursor();
HCURSOR WaitCursor();

// Makes a window record and sends the creation messages (CreateWindowExW,
// and dialog creation with the dialog class).
HWND CreateWindowRecord(DWORD exStyle, const std::wstring& className, WNDPROC proc, const wchar_t* windowName,
                        DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                        void* param, bool dialog);

}  // namespace window_core::detail
