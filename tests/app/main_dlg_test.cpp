// The main window on its own: its record, what its initialisation makes,
// the host child following the client area, sizing to the settings, the
// close operation and what its destroy handling deletes, and the event
// sink's answers.

#include "app/main_dlg.h"

#include <gtest/gtest.h>

#include "app/program_resources.h"
#include "platform/com/dispatch.h"
#include "platform/headless/headless_control.h"
#include "platform/os/text.h"
#include "platform/wtl/app_module.h"
#include "platform/wtl/message_loop.h"
#include "tests/app/scenario.h"
#include "tests/common/case_name.h"

namespace corvane_test {
namespace {

// Drives the main dialog directly, without the program's start-up code, against a headless window
// system whose windows, queue and message boxes can be inspected. The fixture prepares the module,
// the ActiveX host class and a message loop, and a test then calls Create when it needs the real
// window. Actions go in through the dialog's own methods, the loop's filter or simulated user
// input. Results are read back as window snapshots and as the quit message, which stays in the
// queue so that its exit code can be checked after the window is gone.
class MainDlgTest : public ::testing::Test {
 protected:
  // The loop is registered before a test creates the dialog, because the dialog is handed no loop
  // and can reach this one only through the module.
  void SetUp() override {
    g_appModule.Init(nullptr, ModuleHandleOf(m_resources));
    AtlAxWinInit();
    g_appModule.AddMessageLoop(&m_loop);
  }
  // Tests that close the dialog themselves arrive here without a window. Otherwise it is destroyed
  // while the loop and the module are still in place for its destroy handling.
  void TearDown() override {
    if (m_dialog.IsWindow()) m_dialog.DestroyWindow();
    g_appModule.RemoveMessageLoop();
    g_appModule.Term();
  }

  // A failed ASSERT leaves this helper only, not the test that called it, so the test would go on
  // without a window.
  void Create() {
    ASSERT_NE(m_dialog.Create(nullptr, 0), nullptr);
    m_dialog.ShowWindow(SW_HIDE);
  }

  // Delivers what is waiting the way the program's loop does, up to WM_QUIT.
  void Pump() {
    // Looking before removing keeps WM_QUIT in the queue for QuitCode. Removing it here would lose
    // the exit code.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE) && message.message != WM_QUIT) {
      PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);
      if (!m_loop.PreTranslateMessage(&message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
  }

  // The exit code waiting in the queue, if the quit message is there.
  static std::optional<int> QuitCode() {
    // The filter range admits WM_QUIT alone, so other waiting messages do not matter, and nothing
    // is removed, so the code can be asked for again.
    MSG message;
    if (!PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) return std::nullopt;
    return static_cast<int>(message.wParam);
  }

  // Main and Host return snapshots: take a new one after a change. Both dereference the result
  // unchecked, so the window must still exist.
  headless::WindowState Main() const { return *headless::GetWindowState(m_dialog); }
  headless::WindowState Host() const { return *headless::GetWindowState(m_dialog.m_wndHost); }

  Scenario m_scenario;  // the environment, the temporary folder, a fresh window system
  app::ProgramResources m_resources;
  CMessageLoop m_loop;
  // Declared last, so it is destroyed first, while the loop, the resources and the scenario's
  // window system still exist.
  CMainDlg m_dialog;
};

// Create is not called, so these values come from construction alone.
TEST_F(MainDlgTest, TheRecordStartsWithItsDefaults) {
  EXPECT_EQ(m_dialog.m_hWnd, nullptr);
  EXPECT_EQ(m_dialog.m_wndHost.m_hWnd, nullptr);
  EXPECT_TRUE(m_dialog.m_strExtractDir.empty());
  EXPECT_EQ(m_dialog.m_pWebBrowser.p, nullptr);
  EXPECT_EQ(m_dialog.m_nFlashVersion, 6);
  EXPECT_EQ(m_dialog.m_nWidth, 720);
  EXPECT_EQ(m_dialog.m_nHeight, 650);
  EXPECT_TRUE(m_dialog.m_bstrHtmlName.IsNull());
  EXPECT_EQ(m_dialog.m_dwEventCookie, kSinkNotConnected);
}

TEST_F(MainDlgTest, InitialisationMakesTheHiddenCentredWindowWithItsHost) {
  Create();
  const headless::WindowState main = Main();
  EXPECT_FALSE(main.visible);
  EXPECT_EQ(main.text, L"Corvane");
  EXPECT_EQ(main.style, 0x00CF0040u);
  EXPECT_EQ(main.owner, nullptr);
  EXPECT_EQ(main.ClientWidth(), 423);
  EXPECT_EQ(main.ClientHeight(), 146);
  // The window is 431 x 173 with its frame (423 + 8, 146 + 27). Halves round down: 640 - 215 = 425
  // and 512 - 86 = 426.
  EXPECT_EQ(main.windowRect.left, 425);  // centred on the 1280 x 1024 work area
  EXPECT_EQ(main.windowRect.top, 426);
  ASSERT_TRUE(main.bigIcon && main.smallIcon);
  EXPECT_EQ(main.bigIcon->width, 32);
  EXPECT_EQ(main.bigIcon->groupId, 128);
  EXPECT_EQ(main.smallIcon->width, 16);
  EXPECT_EQ(main.smallIcon->bitsPerPixel, 32);

  const headless::WindowState text = *headless::GetWindowState(GetDlgItem(m_dialog, 1002));
  EXPECT_EQ(text.text, L"Please wait while the Macromedia Flash plugin is installed on your computer.");
  EXPECT_FALSE(text.visible);
  const headless::WindowState badge = *headless::GetWindowState(GetDlgItem(m_dialog, 1003));
  EXPECT_FALSE(badge.visible);
  EXPECT_EQ(badge.imageId, std::optional<WORD>(203));
  EXPECT_EQ(badge.WindowWidth(), 88);
  EXPECT_EQ(badge.WindowHeight(), 31);

  const headless::WindowState host = Host();
  EXPECT_EQ(host.className, L"AtlAxWin");
  EXPECT_EQ(host.id, 200);
  EXPECT_EQ(host.parent, m_dialog.m_hWnd);
  EXPECT_EQ(host.style, 0x50000000u);
  EXPECT_EQ(host.exStyle, 0x00020000u);
  // True although the main window is hidden: the flag is the window's own, so the false values
  // above mean that the text and the badge are themselves hidden.
  EXPECT_TRUE(host.visible);
  EXPECT_EQ(host.windowRect.left, main.clientOrigin.x);
  EXPECT_EQ(host.windowRect.top, main.clientOrigin.y);
  // The host is created at 120 x 120 and keeps that until the first size change stretches it over
  // the client area.
  EXPECT_EQ(host.WindowWidth(), 120);
  EXPECT_EQ(host.WindowHeight(), 120);
}

TEST_F(MainDlgTest, TheWindowIsTheLoopsFilterForTheDialogKeys) {
  Create();
  m_dialog.ShowWindow(SW_SHOWNORMAL);
  MSG escape;
  escape.hwnd = m_dialog;
  escape.message = WM_KEYDOWN;
  escape.wParam = VK_ESCAPE;
  // The message goes straight to the loop, not through the queue. That it closes the dialog shows
  // that initialisation registered the window as a filter.
  EXPECT_TRUE(m_loop.PreTranslateMessage(&escape));
  EXPECT_FALSE(m_dialog.IsWindow());
  EXPECT_EQ(QuitCode(), std::optional<int>(2));
  // Once the window is gone the filter takes nothing.
  EXPECT_FALSE(m_loop.PreTranslateMessage(&escape));
}

TEST_F(MainDlgTest, TheHostCoversTheClientAreaAfterEverySizeChange) {
  Create();
  m_dialog.ShowWindow(SW_SHOWNORMAL);
  EXPECT_EQ(Host().WindowWidth(), 120);  // showing changes no size

  // The size given is that of the whole window; less the frame of 8 by 27 it leaves 592 x 373.
  ASSERT_TRUE(headless::PerformUserAction(headless::ResizeTo(600, 400)));
  EXPECT_EQ(Main().ClientWidth(), 592);
  EXPECT_EQ(Host().WindowWidth(), 592);
  EXPECT_EQ(Host().WindowHeight(), 373);

  ASSERT_TRUE(headless::PerformUserAction(headless::Act(headless::ActionKind::kMinimize)));
  Pump();
  EXPECT_TRUE(Main().minimized);
  // A minimised window has an empty client area and the host follows it down to nothing, so
  // restoring has to bring the full size back.
  EXPECT_EQ(Host().WindowWidth(), 0);
  EXPECT_EQ(Host().WindowHeight(), 0);

  ASSERT_TRUE(headless::PerformUserAction(headless::Act(headless::ActionKind::kRestore)));
  Pump();
  EXPECT_FALSE(Main().minimized);
  EXPECT_EQ(Host().WindowWidth(), 592);
  EXPECT_EQ(Host().WindowHeight(), 373);
  EXPECT_EQ(Host().windowRect.left, Main().clientOrigin.x);

  ASSERT_TRUE(headless::PerformUserAction(headless::Act(headless::ActionKind::kMaximize)));
  Pump();
  EXPECT_EQ(Host().WindowWidth(), 1280);
  // Maximised, the borders take no room, so of the frame's 27 only 27 - 8 = 19 is lost in height
  // and nothing in width.
  EXPECT_EQ(Host().WindowHeight(), 1024 - 19);
  EXPECT_FALSE(QuitCode().has_value());
}

struct SizeCase {
  const char* name;
  int width, height;              // the settings
  int clientWidth, clientHeight;  // the client area afterwards
  int x, y;                       // the window's position afterwards
  int hostWidth, hostHeight;      // the host follows only a size change
};

// WithParamInterface adds the parameter without a second Test base, which TestWithParam would
// bring in beside MainDlgTest.
class SizeToSettingsCases : public MainDlgTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeToSettingsCases, GivesTheClientAreaTheSettingsAndCentresTheWindow) {
  Create();
  m_dialog.m_nWidth = GetParam().width;
  m_dialog.m_nHeight = GetParam().height;
  // No messages are pumped afterwards, so the window and its host must have their new sizes when
  // this returns.
  m_dialog.SizeToSettings();
  const headless::WindowState main = Main();
  EXPECT_EQ(main.ClientWidth(), GetParam().clientWidth);
  EXPECT_EQ(main.ClientHeight(), GetParam().clientHeight);
  EXPECT_EQ(main.windowRect.left, GetParam().x);
  EXPECT_EQ(main.windowRect.top, GetParam().y);
  EXPECT_EQ(Host().WindowWidth(), GetParam().hostWidth);
  EXPECT_EQ(Host().WindowHeight(), GetParam().hostHeight);
  EXPECT_FALSE(main.visible);  // showing is the caller's part
}

// Sizes that do not fit shrink by one whole percentage for both sides, the largest that fits. At
// 64 per cent, 2000 gives 1280 + 8 = 1288, too wide; at 50 per cent, 2000 gives 1000 + 27 = 1027,
// too high. Fractions are dropped: 49 per cent of 423 is 207.
INSTANTIATE_TEST_SUITE_P(Settings, SizeToSettingsCases,
                         ::testing::Values(
                             // The frame adds 8 by 27: 808 x 627 centred is at 640 - 404, 512 - 313.
                             SizeCase{"EightHundredBySixHundred", 800, 600, 800, 600, 236, 199, 800, 600},
                             SizeCase{"Defaults", 720, 650, 720, 650, 276, 174, 720, 650},
                             SizeCase{"MinusOneKeepsTheWidth", -1, 300, 423, 300, 425, 349, 423, 300},
                             // Nothing changes, so no WM_SIZE: the host keeps its first size.
                             SizeCase{"MinusOneKeepsBoth", -1, -1, 423, 146, 425, 426, 120, 120},
                             // Larger than the work area (1280 x 1024 with the frame): 63 per cent
                             // of it fits, 1260 x 945 in a window of 1268 x 972.
                             SizeCase{"LargerThanTheWorkArea", 2000, 1500, 1260, 945, 6, 26, 1260, 945},
                             // The kept width counts: 423 x 2000 at 49 per cent.
                             SizeCase{"MinusOneAndTooHigh", -1, 2000, 207, 980, 533, 9, 207, 980}),
                         corvane_test::CaseName{});

TEST_F(MainDlgTest, ClosingDeletesTheExtractionDirectoryAndPostsTheCode) {
  Create();
  const std::filesystem::path directory = m_scenario.Tmp() / "ZQ1MB";
  // The nested folder makes the delete prove that it is recursive.
  std::filesystem::create_directories(directory / "inner");
  WriteFileBytes(directory / "a.txt", "a");
  WriteFileBytes(directory / "inner" / "b.txt", "b");
  m_dialog.m_strExtractDir = os::FromUtf8(directory.string()) + L"/";

  m_dialog.CloseDialog(7);
  // From here the window is gone, so the checks use the handle and the window count instead of
  // Main.
  EXPECT_EQ(m_dialog.m_hWnd, nullptr);
  EXPECT_EQ(headless::WindowCount(), 0u);
  EXPECT_FALSE(std::filesystem::exists(directory));
  EXPECT_EQ(QuitCode(), std::optional<int>(7));
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(MainDlgTest, ClosingWithoutAnExtractionDirectoryDeletesNothing) {
  Create();
  WriteFileBytes(m_scenario.Tmp() / "someone-elses.txt", "keep");
  // The directory name is still empty here. The file in the temporary folder would show a delete
  // that took the empty name for a real place.
  m_dialog.CloseDialog(0);
  EXPECT_EQ(ReadFileBytes(m_scenario.Tmp() / "someone-elses.txt"), "keep");
  std::filesystem::remove(m_scenario.Tmp() / "someone-elses.txt");
}

TEST_F(MainDlgTest, AnUnhandledExceptionEndsTheRunSilently) {
  Create();
  m_dialog.EndAfterException();
  EXPECT_FALSE(m_dialog.IsWindow());
  EXPECT_EQ(QuitCode(), std::optional<int>(0));
  EXPECT_TRUE(headless::MessageBoxes().empty());

  // With the window gone already, only the quit message is made sure of.
  headless::Reset();
  // The reset comes first so that the quit message of the first call cannot satisfy the check
  // below.
  m_dialog.EndAfterException();
  EXPECT_EQ(QuitCode(), std::optional<int>(0));
}

TEST_F(MainDlgTest, TheEventSinkAnswersItsInterfacesWithItselfAndCountsNothing) {
  IDispatch* sink = &m_dialog;
  struct InterfaceCase {
    const IID& iid;
    HRESULT status;
  };
  const InterfaceCase cases[] = {{IID_IUnknown, S_OK},
                                 {IID_IDispatch, S_OK},
                                 {DIID_DWebBrowserEvents2, S_OK},
                                 {IID_IWebBrowser2, E_NOINTERFACE},
                                 {IID_IConnectionPoint, E_NOINTERFACE}};
  for (const InterfaceCase& c : cases) {
    // Starts as a non-null dummy, so the null expected for a refused interface must have been
    // written by the call.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(sink->QueryInterface(c.iid, &object), c.status);
    EXPECT_EQ(object, c.status == S_OK ? static_cast<void*>(sink) : nullptr);
  }
  EXPECT_EQ(sink->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
  EXPECT_EQ(sink->AddRef(), 1u);
  // The count stays at 1 even after one release too many: the fixture owns the dialog, and a
  // client's Release must not end its life.
  EXPECT_EQ(sink->Release(), 1u);
  EXPECT_EQ(sink->Release(), 1u);
  UINT count = 0;
  EXPECT_EQ(sink->GetTypeInfoCount(&count), E_NOTIMPL);
  EXPECT_EQ(sink->GetTypeInfo(0, 0, nullptr), E_NOTIMPL);
  EXPECT_EQ(sink->GetIDsOfNames(IID_NULL, nullptr, 0, 0, nullptr), E_NOTIMPL);
  // Any other event than DocumentComplete is answered and does nothing.
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  // The argument list is empty, so the sink has to decide by the event's number before it reads
  // any argument.
  EXPECT_EQ(sink->Invoke(250, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr), S_OK);
}

}  // namespace
}  // namespace corvane_test
