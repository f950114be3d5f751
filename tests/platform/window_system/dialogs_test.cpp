// Dialogs, the queue, message boxes and icons on the backend under the
// suite, with the program's own resources: the main dialog's size from its
// dialog units and its badge at the bitmap's size, the dialog manager's
// keys, WM_QUIT after what was posted, what a message box returns for each
// answer, and the icon image chosen for a size.

#include <optional>
#include <vector>

#include "app/program_resources.h"
#include "resources/resource_ids.h"
#include "tests/platform/window_system/backend_probe.h"
#include "tests/platform/window_system/window_system_fixture.h"

namespace corvane_test {
namespace {

const app::ProgramResources g_resources;

std::vector<WORD> g_commands;

INT_PTR RecordingDialogProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND) {
    g_commands.push_back(LOWORD(wParam));
    return TRUE;
  }
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

class DialogTest : public WindowSystemTest {
 protected:
  HWND MakeMainDialog() {
    const std::optional<DialogTemplate> dialog = g_resources.FindDialog(res::kIddMainDialog);
    if (!dialog) return nullptr;
    g_commands.clear();
    m_hDialog = CreateDialogIndirectParamW(ModuleHandleOf(g_resources), &*dialog, nullptr, &RecordingDialogProc, 0);
    return m_hDialog;
  }
  void TearDown() override {
    if (IsWindow(m_hDialog)) DestroyWindow(m_hDialog);
    WindowSystemTest::TearDown();
  }
  HWND m_hDialog = nullptr;
};

TEST_F(DialogTest, TheMainDialogTakesItsSizeFromItsDialogUnitsAndItsBadgeFromTheBitmap) {
  const HWND dialog = MakeMainDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(IsWindowVisible(dialog));
  // 282 x 90 dialog units of 8-point "MS Sans Serif" (6 x 13 base units).
  EXPECT_EQ(ClientOf(dialog).right, 423);
  EXPECT_EQ(ClientOf(dialog).bottom, 146);
  const HWND badge = GetDlgItem(dialog, static_cast<int>(res::kIdcInstallBadge));
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(ClientOf(badge).right, 88);
  EXPECT_EQ(ClientOf(badge).bottom, 31);
  EXPECT_NE(GetDlgItem(dialog, static_cast<int>(res::kIdcWaitText)), nullptr);
}

TEST_F(DialogTest, EnterEscapeAndTheCloseCommandBecomeOkAndCancel) {
  const HWND dialog = MakeMainDialog();
  ASSERT_NE(dialog, nullptr);
  for (const WPARAM key : {VK_RETURN, VK_ESCAPE}) {
    MSG message{dialog, WM_KEYDOWN, key, 0, 0, {}};
    EXPECT_TRUE(IsDialogMessageW(dialog, &message));
  }
  // The close command is posted as Cancel.
  SendMessageW(dialog, WM_CLOSE, 0, 0);
  MSG posted;
  ASSERT_TRUE(PeekMessageW(&posted, nullptr, 0, 0, PM_REMOVE));
  DispatchMessageW(&posted);
  EXPECT_EQ(g_commands, (std::vector<WORD>{IDOK, IDCANCEL, IDCANCEL}));
  MSG other{nullptr, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  EXPECT_FALSE(IsDialogMessageW(dialog, &other));  // not the dialog's
}

// A control that takes what WM_GETDLGCODE says it takes, and notes the keys
// it was given.
LRESULT g_takes = 0;
std::vector<WPARAM> g_keysGiven;

LRESULT KeyTakingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETDLGCODE) return g_takes;
  if (message == WM_KEYDOWN) g_keysGiven.push_back(wParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

struct KeyCase {
  const char* name;
  LRESULT takes;  // the control's answer to WM_GETDLGCODE
  WPARAM key;
  std::optional<WORD> command;  // the dialog's command, or none
  bool given;                   // the control got the key
};

// The dialog manager asks the focused control whether it takes a key; a key
// it takes is its own, and only the others are the dialog's commands.
TEST_F(DialogTest, AKeyGoesToTheControlThatTakesItAndOnlyAnUnusedOneIsACommand) {
  const HWND dialog = MakeMainDialog();
  ASSERT_NE(dialog, nullptr);
  WNDCLASSEXW windowClass;
  windowClass.lpszClassName = L"SuiteKeyTaker";
  windowClass.lpfnWndProc = &KeyTakingProc;
  RegisterClassExW(&windowClass);  // 0 when an earlier test registered it
  const HWND control = CreateWindowExW(0, L"SuiteKeyTaker", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, dialog,
                                       ControlIdAsMenu(300), nullptr, nullptr);
  ASSERT_NE(control, nullptr);
  const KeyCase cases[] = {
      {"EnterTakenByNobody", 0, VK_RETURN, IDOK, false},
      {"EscapeTakenByNobody", 0, VK_ESCAPE, IDCANCEL, false},
      {"EnterTakenWithAllKeys", DLGC_WANTALLKEYS, VK_RETURN, std::nullopt, true},
      {"EscapeTakenAsThisMessage", DLGC_WANTMESSAGE, VK_ESCAPE, std::nullopt, true},
      {"EnterOfAControlThatTakesOnlyTab", DLGC_WANTTAB, VK_RETURN, IDOK, false},
      {"EnterOfAControlThatTakesOnlyCharacters", DLGC_WANTCHARS, VK_RETURN, IDOK, false},
      {"TabTaken", DLGC_WANTTAB, VK_TAB, std::nullopt, true},
      {"TabNotTakenMovesNowhere", DLGC_WANTARROWS, VK_TAB, std::nullopt, false},
      {"ArrowTaken", DLGC_WANTARROWS, VK_DOWN, std::nullopt, true},
      {"ArrowNotTakenMovesNowhere", DLGC_WANTTAB, VK_LEFT, std::nullopt, false},
  };
  for (const KeyCase& c : cases) {
    g_takes = c.takes;
    g_commands.clear();
    g_keysGiven.clear();
    MSG message{control, WM_KEYDOWN, c.key, 1, 0, {}};
    EXPECT_TRUE(IsDialogMessageW(dialog, &message)) << c.name;
    EXPECT_EQ(g_commands, c.command ? std::vector<WORD>{*c.command} : std::vector<WORD>{}) << c.name;
    EXPECT_EQ(g_keysGiven, c.given ? std::vector<WPARAM>{c.key} : std::vector<WPARAM>{}) << c.name;
    MSG translated;
    while (PeekMessageW(&translated, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
}

TEST_F(WindowSystemTest, TheQueueGivesPostedMessagesInOrderThenTheQuitMessage) {
  const HWND window = Make(L"queue", WS_POPUP);
  ASSERT_TRUE(PostMessageW(window, WM_USER + 1, 10, 0));
  PostQuitMessage(5);
  ASSERT_TRUE(PostMessageW(nullptr, WM_USER + 2, 20, 0));
  MSG message;
  // A filter passes over what it does not take.
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
  EXPECT_EQ(message.wParam, 20u);
  ASSERT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);
  EXPECT_EQ(message.hwnd, window);
  EXPECT_EQ(message.message, WM_USER + 1);
  EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), FALSE);
  EXPECT_EQ(message.message, WM_QUIT);
  EXPECT_EQ(message.wParam, 5u);
  EXPECT_FALSE(PostMessageW(reinterpret_cast<HWND>(0x4), WM_USER, 0, 0));  // no such window
}

struct BoxCase {
  UINT style;
  Answer answer;
  int result;
};

TEST_F(WindowSystemTest, AMessageBoxGivesTheButtonAndCloseMeansCancelOnlyWhereThereIsOne) {
  const BoxCase cases[] = {
      {MB_OKCANCEL | MB_ICONQUESTION, Answer::kOk, IDOK},
      {MB_OKCANCEL | MB_ICONQUESTION, Answer::kCancel, IDCANCEL},
      {MB_OKCANCEL | MB_ICONQUESTION, Answer::kClose, IDCANCEL},
      {MB_OK | MB_ICONERROR, Answer::kOk, IDOK},
      {MB_OK | MB_ICONERROR, Answer::kClose, IDOK},
  };
  for (const BoxCase& c : cases) {
    AnswerNextBox(c.answer);
    EXPECT_EQ(MessageBoxW(nullptr, L"text", L"caption", c.style), c.result) << c.style;
  }
  const HWND gone = Make(L"gone", WS_POPUP);
  DestroyWindow(gone);
  EXPECT_EQ(MessageBoxW(gone, L"text", L"caption", MB_OK), 0);  // an owner that is no window
}

// A task dialog gives the button chosen, or IDCANCEL when it was closed,
// whether its check box was checked, and what its input line holds.
TEST_F(WindowSystemTest, ATaskDialogGivesTheButtonTheCheckBoxAndTheLine) {
  const TASKDIALOG_BUTTON buttons[] = {{IDOK, L"Fine"}, {IDCANCEL, L"Not now"}, {100, L"Something else"}};
  struct Case {
    TaskAnswer answer;
    int button;
    BOOL checked;
    const wchar_t* line;
  };
  const Case cases[] = {
      {{L"typed", true, 100}, 100, TRUE, L"typed"},
      {{std::nullopt, false, IDOK}, IDOK, FALSE, L"first"},
      {{L"typed", true, 0}, IDCANCEL, TRUE, L"typed"},
      {{std::nullopt, false, IDCANCEL}, IDCANCEL, FALSE, L"first"},
  };
  for (const Case& c : cases) {
    std::wstring line = L"first";
    TASKDIALOGCONFIG config;
    config.pszWindowTitle = L"caption";
    config.pszMainInstruction = L"text";
    config.cButtons = 3;
    config.pButtons = buttons;
    config.pszVerificationText = L"check";
    config.pInput = &line;
    AnswerNextTaskDialog(c.answer);
    int button = -1;
    BOOL checked = -1;
    ASSERT_EQ(TaskDialogIndirect(&config, &button, nullptr, &checked), S_OK);
    EXPECT_EQ(button, c.button);
    EXPECT_EQ(checked, c.checked);
    EXPECT_EQ(line, c.line);
  }
  TASKDIALOGCONFIG none;
  EXPECT_EQ(TaskDialogIndirect(&none, nullptr, nullptr, nullptr), E_INVALIDARG);  // no buttons
  const HWND gone = Make(L"gone", WS_POPUP);
  DestroyWindow(gone);
  TASKDIALOGCONFIG orphan;
  orphan.hwndParent = gone;
  orphan.cButtons = 1;
  orphan.pButtons = buttons;
  EXPECT_EQ(TaskDialogIndirect(&orphan, nullptr, nullptr, nullptr), E_INVALIDARG);
}

// A task dialog that is no longer wanted goes away by itself, as if closed.
TEST_F(WindowSystemTest, ATaskDialogThatIsNoLongerWantedGoesAway) {
  const TASKDIALOG_BUTTON buttons[] = {{100, L"Act"}, {IDCANCEL, L"Wait"}};
  int asked = 0;
  TASKDIALOGCONFIG config;
  config.pszMainInstruction = L"still there?";
  config.cButtons = 2;
  config.pButtons = buttons;
  config.pfKeepOpen = [](LONG_PTR data) {
    ++*reinterpret_cast<int*>(data);
    return FALSE;
  };
  config.lpCallbackData = reinterpret_cast<LONG_PTR>(&asked);
  int button = 0;
  ASSERT_EQ(TaskDialogIndirect(&config, &button, nullptr, nullptr), S_OK);
  EXPECT_EQ(button, IDCANCEL);
  EXPECT_GE(asked, 1);
}

// The image of the program's icon group nearest the size asked for (the
// system's icon size for 0), as the window shows it.
TEST_F(WindowSystemTest, AnIconComesInTheSizeNearestTheOneAskedFor) {
  struct Want {
    int asked;
    int shown;
  };
  for (const Want want : {Want{16, 16}, Want{20, 16}, Want{0, 32}, Want{36, 32}, Want{64, 48}}) {
    const HWND window = Make((L"icon " + std::to_wstring(want.asked)).c_str(), WS_CAPTION | WS_SYSMENU);
    const HANDLE icon = LoadImageW(ModuleHandleOf(g_resources), static_cast<WORD>(res::kIdiMainIcon), IMAGE_ICON,
                                   want.asked, want.asked, LR_DEFAULTCOLOR);
    ASSERT_NE(icon, nullptr);
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    EXPECT_EQ(ShownIconSizes(window), std::vector<int>{want.shown}) << want.asked;
  }
  EXPECT_EQ(LoadImageW(ModuleHandleOf(g_resources), 7, IMAGE_ICON, 16, 16, 0), nullptr);
  EXPECT_EQ(LoadImageW(nullptr, static_cast<WORD>(res::kIdiMainIcon), IMAGE_ICON, 16, 16, 0), nullptr);
}

}  // namespace
}  // namespace corvane_test
