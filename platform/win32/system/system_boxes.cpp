// The program's boxes as the system's: MessageBoxW, and the system's task
// dialog where a box has buttons of its own texts and a check box. While a
// box is up a timer asks whether it is still wanted; a box that is not, and
// every box when the program is being ended, is taken away as if closed.

#include <algorithm>
#include <vector>

#include "platform/win32/system/system_boxes.h"
// After <windows.h>, which it builds on.
#include <commctrl.h>

namespace win32_backend::sys {
namespace {

using detail::RunningBox;

constexpr UINT kAskInterval = 250;  // milliseconds

// The boxes that are up, the last one on top.
std::vector<RunningBox*>& Running() {
  static std::vector<RunningBox*> running;
  return running;
}

void TakeAway(RunningBox& box) {
  if (box.window == nullptr || box.dismissed) return;
  box.dismissed = true;
  if (box.taskDialog) {
    ::PostMessageW(box.window, TDM_CLICK_BUTTON, IDCANCEL, 0);
  } else {
    ::EndDialog(box.window, IDCANCEL);
  }
}

// The message box's window, as it is made: the first dialog window made on
// this thread while the box is being started.
thread_local RunningBox* g_starting = nullptr;

LRESULT CALLBACK NoteBoxWindow(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && g_starting != nullptr && g_starting->window == nullptr) {
    const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
    const HWND window = reinterpret_cast<HWND>(wParam);
    if (create->lpcs->hwndParent == nullptr || !(create->lpcs->style & WS_CHILD)) g_starting->window = window;
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK AskStillWanted(HWND, UINT, UINT_PTR, DWORD) {
  for (RunningBox* box : Running()) {
    if (box->spec->stillWanted && !box->spec->stillWanted()) TakeAway(*box);
  }
}

// While a box is up: it is in the list, and asked about.
class BoxUp {
 public:
  explicit BoxUp(RunningBox& box) : m_box(box) {
    Running().push_back(&box);
    if (box.spec->stillWanted) m_timer = ::SetTimer(nullptr, 0, kAskInterval, AskStillWanted);
  }
  ~BoxUp() {
    if (m_timer != 0) ::KillTimer(nullptr, m_timer);
    auto& running = Running();
    running.erase(std::remove(running.begin(), running.end(), &m_box), running.end());
  }
  BoxUp(const BoxUp&) = delete;
  BoxUp& operator=(const BoxUp&) = delete;

 private:
  RunningBox& m_box;
  UINT_PTR m_timer = 0;
};

BoxResult RunMessageBox(const BoxSpec& spec) {
  RunningBox box{&spec};
  const BoxUp up(box);
  // The system's box has no smaller type under its text: the detail follows
  // after an empty line.
  std::wstring text = spec.text;
  if (!spec.detail.empty()) text += L"\n\n" + spec.detail;
  g_starting = &box;
  const HHOOK hook = ::SetWindowsHookExW(WH_CBT, NoteBoxWindow, nullptr, ::GetCurrentThreadId());
  // The hook is only needed until the box's window is made; it goes at the
  // box's end, as nothing of the box's loop can be told apart from before.
  const int result = ::MessageBoxW(reinterpret_cast<HWND>(spec.owner), text.c_str(), spec.caption.c_str(),
                                   spec.style | MB_SETFOREGROUND);
  if (hook != nullptr) ::UnhookWindowsHookEx(hook);
  g_starting = nullptr;
  return {result, box.dismissed, false, std::nullopt};
}

using TaskDialogFunction = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// The task dialog is the common controls' of version 6 (the program's
// manifest asks for them); without them there is none.
TaskDialogFunction SystemTaskDialog() {
  static const TaskDialogFunction function = [] {
    const HMODULE controls = ::GetModuleHandleW(L"comctl32.dll");
    return controls != nullptr ? reinterpret_cast<TaskDialogFunction>(
                                     reinterpret_cast<void*>(::GetProcAddress(controls, "TaskDialogIndirect")))
                               : nullptr;
  }();
  return function;
}

HRESULT CALLBACK TaskDialogEvents(HWND window, UINT notification, WPARAM, LPARAM, LONG_PTR data) {
  auto* box = reinterpret_cast<RunningBox*>(data);
  switch (notification) {
    case TDN_CREATED:
      box->window = window;
      break;
    case TDN_TIMER:
      if (box->spec->stillWanted && !box->spec->stillWanted()) TakeAway(*box);
      break;
    default:
      break;
  }
  return S_OK;
}

PCWSTR IconOfStyle(std::uint32_t style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONERROR:
      return TD_ERROR_ICON;
    case MB_ICONWARNING:
      return TD_WARNING_ICON;
    case MB_ICONINFORMATION:
    case MB_ICONQUESTION:
      return TD_INFORMATION_ICON;
    default:
      return nullptr;
  }
}

BoxResult RunTaskDialog(const BoxSpec& spec, TaskDialogFunction taskDialog) {
  RunningBox box{&spec, nullptr, true};
  const BoxUp up(box);
  std::vector<TASKDIALOG_BUTTON> buttons;
  for (const BoxButton& button : spec.buttons) buttons.push_back({button.id, button.text.c_str()});
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof config;
  config.hwndParent = reinterpret_cast<HWND>(spec.owner);
  config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_CALLBACK_TIMER | TDF_POSITION_RELATIVE_TO_WINDOW;
  config.pszWindowTitle = spec.caption.c_str();
  config.pszMainIcon = IconOfStyle(spec.style);
  config.pszMainInstruction = spec.text.c_str();
  config.pszContent = spec.detail.empty() ? nullptr : spec.detail.c_str();
  config.cButtons = static_cast<UINT>(buttons.size());
  config.pButtons = buttons.data();
  config.nDefaultButton = spec.defaultButton;
  config.pszVerificationText = spec.checkText.empty() ? nullptr : spec.checkText.c_str();
  config.pfCallback = TaskDialogEvents;
  config.lpCallbackData = reinterpret_cast<LONG_PTR>(&box);
  int button = 0;
  BOOL checked = FALSE;
  if (FAILED(taskDialog(&config, &button, nullptr, &checked))) return {0, false, false, std::nullopt};
  return {button, box.dismissed, checked != FALSE, std::nullopt};
}

}  // namespace

BoxResult RunBox(const BoxSpec& box) {
  if (box.input && !box.buttons.empty()) {
    RunningBox running{&box};
    const BoxUp up(running);
    return detail::RunLineBox(box, running);
  }
  if (!box.buttons.empty()) {
    if (const TaskDialogFunction taskDialog = SystemTaskDialog()) return RunTaskDialog(box, taskDialog);
  }
  return RunMessageBox(box);
}

void EndBoxes() {
  for (RunningBox* box : Running()) TakeAway(*box);
}

}  // namespace win32_backend::sys
