#include "app/run.h"

#include <exception>
#include <string>

#include "app/main_dlg.h"
#include "platform/com/class_registry.h"
#include "platform/wtl/app_module.h"
#include "platform/wtl/ax_window.h"
#include "platform/wtl/message_loop.h"

namespace {

// The single-threaded apartment, entered first and left last.
class ComApartment {
 public:
  ComApartment() { ::CoInitialize(nullptr); }  // not checked: a failure shows in a later step
  ~ComApartment() { ::CoUninitialize(); }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
};

class ModuleScope {
 public:
  explicit ModuleScope(HINSTANCE instance) { g_appModule.Init(nullptr, instance, nullptr); }
  ~ModuleScope() { g_appModule.Term(); }
  ModuleScope(const ModuleScope&) = delete;
  ModuleScope& operator=(const ModuleScope&) = delete;
};

// The loop's registration with the module, for as long as Run has a loop.
class LoopRegistration {
 public:
  explicit LoopRegistration(CMessageLoop& loop) { g_appModule.AddMessageLoop(&loop); }
  ~LoopRegistration() { Remove(); }
  void Remove() {
    if (m_bRegistered) g_appModule.RemoveMessageLoop();
    m_bRegistered = false;
  }
  LoopRegistration(const LoopRegistration&) = delete;
  LoopRegistration& operator=(const LoopRegistration&) = delete;

 private:
  bool m_bRegistered = true;
};

}  // namespace

int wWinMain(HINSTANCE instance, HINSTANCE, wchar_t* commandLine, int showCommand) {
  ComApartment apartment;
  ::DefWindowProcW(nullptr, 0, 0, 0);
  // The common controls need no initialisation here: the window system
  // offers the program's few controls without it.
  ModuleScope module(instance);
  AtlAxWinInit();
  return Run(commandLine, showCommand);
}

int Run(const wchar_t* commandLine, int) {
  // The loop is registered before the window exists: the window's
  // initialisation looks it up.
  CMessageLoop theLoop;
  LoopRegistration registration(theLoop);

  const std::wstring path = commandLine != nullptr ? commandLine : L"";
  if (path.empty()) return 0;

  CMainDlg dlgMain;
  // What no part of the program handles (memory running out) ends the run
  // as its failures do: the window closes, the directory goes, the loop
  // ends with 0. Nothing is shown.
  try {
    if (dlgMain.Create(nullptr, 0) == nullptr) return 0;
    // The template has no visible style; the window is shown when there is
    // something to show.
    dlgMain.ShowWindow(SW_HIDE);
    dlgMain.ProcessPackage(path);
  } catch (...) {
    dlgMain.EndAfterException();
  }

  int result = 0;
  for (;;) {
    try {
      result = theLoop.Run();
      break;
    } catch (const std::exception&) {
      dlgMain.EndAfterException();
    }
  }
  // The loop leaves the module before the window object goes.
  registration.Remove();
  return result;
}
