#pragma once
// The package's walls as the browser site asks for them, for a test that
// holds the system's own COM (with <windows.h>, which no file of the core's
// own Win32 types may share): a package site serving a folder, and the site
// events that answer for it, in plain C++.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/win32/system/system_browser.h"

namespace corvane_test {

class PackageWalls {
 public:
  // Serves the folder of `entryPage`, a file in it.
  explicit PackageWalls(const std::filesystem::path& entryPage);
  ~PackageWalls();

  // The folder as the control names it, with its final separator.
  const std::wstring& Folder() const;
  // Events whose URL questions are answered for the folder; they must not
  // outlive this object.
  win32_backend::sys::BrowserEvents Events() const;

  // The Flash control's class, as the control passes it.
  static win32_backend::sys::ControlClass FlashClass();

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace corvane_test
