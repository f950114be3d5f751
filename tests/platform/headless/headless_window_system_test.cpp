// The headless window system's own behaviour, where tests and the tool rely
// on it: message boxes and their answers, the order of destruction, the
// messages of minimizing and restoring, the scripted user, stalls, icons,
// cursors and dialog units.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_control.h"
#include "platform/module_resources.h"

namespace {

// Drives the emulated Win32 window calls directly and checks what they return, what they send and
// what the headless side records. The fixture resets the shared window system around each of its
// tests and registers one window class, whose procedure writes size and destruction messages into
// this log under the window's title. Tests make windows of that class, clear the log once the
// set-up messages are past, act, and compare the log or the recorded state. Posted input takes
// effect only when a test takes the message from the queue and dispatches it.
std::vector<std::string> g_log;

// Logs before handing every message on to DefWindowProcW, so an entry records arrival and the
// default handling still happens. Titles are cut to 15 characters and narrowed one by one, so test
// windows need short ASCII names to be told apart.
LRESULT LoggingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  wchar_t name[16] = {};
  GetWindowTextW(window, name, 16);
  std::string who;
  for (const wchar_t* c = name; *c; ++c) who += static_cast<char>(*c);
  switch (message) {
    case WM_DESTROY:
      g_log.push_back(who + ":destroy");
      break;
    case WM_NCDESTROY:
      g_log.push_back(who + ":ncdestroy");
      break;
    case WM_SIZE:
      // An entry reads title, size type, client size: "w:size1:0x0" is a minimize (SIZE_MINIMIZED
      // is 1), and 0 and 2 stand for restored and maximized.
      g_log.push_back(who + ":size" + std::to_string(wParam) + ":" + std::to_string(LOWORD(lParam)) + "x" +
                      std::to_string(HIWORD(lParam)));
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset comes before the registration, so that the class belongs to the fresh state the test
    // runs in.
    headless::Reset();
    g_log.clear();
    WNDCLASSEXW windowClass;
    windowClass.lpszClassName = L"Logging";
    windowClass.lpfnWndProc = &LoggingProc;
    ASSERT_NE(RegisterClassExW(&windowClass), 0);
  }
  void TearDown() override { headless::Reset(); }

  static HWND Make(const wchar_t* name, DWORD style, HWND parent = nullptr, int width = 200, int height = 100) {
    // For a child window the menu argument carries its control id, here 1 for each child; other
    // windows get no menu.
    return CreateWindowExW(0, L"Logging", name, style, 10, 10, width, height, parent,
                           (style & WS_CHILD) ? ControlIdAsMenu(1) : nullptr, nullptr, nullptr);
  }
};

// One scripted answer to a box of the given style, and the value MessageBoxW must then return.
struct BoxCase {
  UINT style;
  headless::BoxAnswer answer;
  int result;
};

class MessageBoxAnswers : public HeadlessTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxAnswers, GiveWhatTheSystemWouldReturn) {
  const HWND owner = Make(L"owner", WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
  // The answer has to be queued before the call, because MessageBoxW returns without waiting for
  // anyone; with an empty queue it would give OK.
  headless::QueueBoxAnswer(GetParam().answer);
  EXPECT_EQ(MessageBoxW(owner, L"text", L"caption", GetParam().style), GetParam().result);
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  const headless::MessageBoxRecord& box = headless::MessageBoxes()[0];
  EXPECT_EQ(box.owner, owner);
  EXPECT_EQ(box.text, L"text");
  EXPECT_EQ(box.caption, L"caption");
  EXPECT_EQ(box.style, GetParam().style);
  EXPECT_EQ(box.answer, GetParam().answer);
  EXPECT_EQ(box.result, GetParam().result);
}

// The same answer gives different results by style. The low bits of 0x21 are MB_OKCANCEL, so
// closing gives IDCANCEL, while 0x10 has only OK and closing gives IDOK. A box that fails returns
// 0 in both.
INSTANTIATE_TEST_SUITE_P(Answers, MessageBoxAnswers,
                         ::testing::Values(BoxCase{0x21, headless::BoxAnswer::kOk, IDOK},
                                           BoxCase{0x21, headless::BoxAnswer::kCancel, IDCANCEL},
                                           BoxCase{0x21, headless::BoxAnswer::kClose, IDCANCEL},
                                           BoxCase{0x21, headless::BoxAnswer::kFail, 0},
                                           // An OK-only box has no Cancel: Esc and its close button mean OK.
                                           BoxCase{0x10, headless::BoxAnswer::kOk, IDOK},
                                           BoxCase{0x10, headless::BoxAnswer::kClose, IDOK},
                                           BoxCase{0x10, headless::BoxAnswer::kCancel, IDOK},
                                           BoxCase{0x10, headless::BoxAnswer::kFail, 0}));

TEST_F(HeadlessTest, BoxesWithoutAScriptedAnswerGetOkAndABadOwnerShowsNothing) {
  EXPECT_EQ(MessageBoxW(nullptr, L"a", L"b", MB_OKCANCEL), IDOK);
  const HWND gone = Make(L"gone", WS_CAPTION);
  DestroyWindow(gone);
  EXPECT_EQ(MessageBoxW(gone, L"a", L"b", MB_OK), 0);
  // The one record is from the first box; the call with the destroyed owner returned 0 and left
  // none.
  EXPECT_EQ(headless::MessageBoxes().size(), 1u);
}

TEST_F(HeadlessTest, DestructionGoesDownForDestroyAndUpForTheLastMessage) {
  const HWND top = Make(L"top", WS_CAPTION | WS_VISIBLE);
  const HWND child = Make(L"child", WS_CHILD | WS_VISIBLE, top);
  Make(L"grandchild", WS_CHILD, child);
  EXPECT_EQ(GetActiveWindow(), top);
  // Leaves a message waiting for the child, so that the empty queue at the end shows that
  // destroying the parent dropped it.
  PostMessageW(child, WM_USER, 0, 0);
  g_log.clear();
  ASSERT_TRUE(DestroyWindow(top));
  // A parent hears WM_DESTROY before its children, and WM_NCDESTROY only after them. The titles
  // must still be readable at that last message, as the log takes the names from them.
  EXPECT_EQ(g_log, (std::vector<std::string>{"top:destroy", "child:destroy", "grandchild:destroy",
                                             "grandchild:ncdestroy", "child:ncdestroy", "top:ncdestroy"}));
  EXPECT_EQ(headless::WindowCount(), 0u);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  MSG message;
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));  // its messages went with it
}

TEST_F(HeadlessTest, MinimizeAndRestoreSendTheSizeTypesAndKeepTheNormalRectangle) {
  const HWND window = Make(L"w", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  ShowWindow(window, SW_SHOWNORMAL);
  const RECT before = headless::GetWindowState(window)->windowRect;
  g_log.clear();
  ShowWindow(window, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(window));
  EXPECT_EQ(GetActiveWindow(), nullptr);
  ShowWindow(window, SW_RESTORE);
  ShowWindow(window, SW_MAXIMIZE);
  ShowWindow(window, SW_RESTORE);
  // The window is 200x100 outside; its borders and caption take 8 and 27, which leaves a client
  // area of 192x73. Both restores come back to that size, one from minimized and one from
  // maximized.
  EXPECT_EQ(g_log, (std::vector<std::string>{"w:size1:0x0", "w:size0:192x73", "w:size2:1280x1005", "w:size0:192x73"}));
  const RECT after = headless::GetWindowState(window)->windowRect;
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(GetActiveWindow(), window);
}

TEST_F(HeadlessTest, ActionsNeedAWindowThatAllowsThem) {
  // Nothing is shown: keys and clicks reach nothing of the program.
  const HWND hidden = Make(L"h", WS_CAPTION | WS_SYSMENU);
  EXPECT_FALSE(headless::PerformUserAction(headless::Act(headless::ActionKind::kPressEnter)));
  EXPECT_FALSE(headless::PerformUserAction(headless::Act(headless::ActionKind::kClickClose)));
  // A window without a sizing border cannot be resized, one without a
  // minimize box not minimized.
  ShowWindow(hidden, SW_SHOWNORMAL);
  // From here the window is visible, so each refusal comes from its style or, for restoring, from
  // its being in the normal state already.
  EXPECT_FALSE(headless::PerformUserAction(headless::ResizeTo(300, 300)));
  EXPECT_FALSE(headless::PerformUserAction(headless::Act(headless::ActionKind::kMinimize)));
  EXPECT_FALSE(headless::PerformUserAction(headless::Act(headless::ActionKind::kRestore)));
  // The action succeeds by queueing the click; the window goes when the message is dispatched
  // below.
  EXPECT_TRUE(headless::PerformUserAction(headless::Act(headless::ActionKind::kClickClose)));
  MSG message;
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  DispatchMessageW(&message);  // the click: WM_SYSCOMMAND, WM_CLOSE, and the default destroys it
  EXPECT_FALSE(IsWindow(hidden));
}

TEST_F(HeadlessTest, AWaitWithNothingToComeStallsUnlessTheHandlerGivesSomething) {
  MSG message;
  EXPECT_THROW(GetMessageW(&message, nullptr, 0, 0), headless::Stalled);
  int calls = 0;
  // The handler posts on its first call only. The second wait calls it again, gets nothing and
  // throws, which makes two calls. It holds the local counter by reference, so it must not run
  // after this test's body.
  headless::SetStallHandler([&calls] {
    if (++calls == 1) PostMessageW(nullptr, WM_USER + 5, 0, 0);
  });
  EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);
  EXPECT_EQ(message.message, WM_USER + 5);
  EXPECT_THROW(GetMessageW(&message, nullptr, 0, 0), headless::Stalled);
  EXPECT_EQ(calls, 2);
}

TEST_F(HeadlessTest, TheObserverSeesChangesInOrder) {
  struct Recorder : headless::Observer {
    void OnWindowChanged(const headless::WindowState& w) override {
      // A WS_POPUP window without borders has a client area as wide as itself, so the widths
      // logged are the 50 and 60 asked for.
      events.push_back(std::string(w.visible ? "shown " : "hidden ") + std::to_string(w.ClientWidth()));
    }
    void OnWindowDestroyed(HWND) override { events.push_back("destroyed"); }
    void OnMessageBox(const headless::MessageBoxRecord& b) override {
      events.push_back("box " + std::to_string(b.style));
    }
    std::vector<std::string> events;
  } recorder;
  headless::SetObserver(&recorder);
  const HWND window = Make(L"w", WS_POPUP, nullptr, 50, 20);
  ShowWindow(window, SW_SHOWNORMAL);
  SetWindowPos(window, nullptr, 0, 0, 60, 20, SWP_NOMOVE | SWP_NOZORDER);
  MessageBoxW(window, L"t", L"c", 0x10);
  DestroyWindow(window);
  // The recorder lives on this test's stack, so it is detached before it goes out of scope and
  // before TearDown resets the system.
  headless::SetObserver(nullptr);
  // Destroying a visible window reports it hidden first, then destroyed. "box 16" is the style
  // 0x10 in decimal.
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"hidden 50", "shown 50", "shown 60", "box 16", "hidden 60", "destroyed"}));
}

TEST_F(HeadlessTest, IconsComeInTheNearestSizeWithTheDeepestColours) {
  struct Icons : ModuleResources {
    std::optional<DialogTemplate> FindDialog(UINT) const override { return std::nullopt; }
    // Only group 7 exists. Two sizes come in two depths, so that both the choice of size and the
    // choice of depth are put to the test.
    std::vector<IconImageInfo> FindIconGroup(UINT id) const override {
      if (id != 7) return {};
      return {{16, 16, 8, {}}, {16, 16, 32, {}}, {32, 32, 8, {}}, {32, 32, 24, {}}, {48, 48, 32, {}}};
    }
    std::optional<BitmapInfo> FindBitmap(UINT) const override { return std::nullopt; }
  } icons;
  const HINSTANCE module = ModuleHandleOf(icons);
  const HWND window = Make(L"w", WS_POPUP);
  struct Want {
    int size, width, bits;
  };
  // Size 24 lies 8 from both 16 and 32, and the smaller wins. Size 0 gives the 32 pixel icon, and
  // 64 gets the largest there is, 48. Within a size the greater depth is taken: 32 bits over 8, 24
  // over 8.
  for (const Want want : {Want{16, 16, 32}, Want{32, 32, 24}, Want{24, 16, 32}, Want{0, 32, 24}, Want{64, 48, 32}}) {
    // The icon goes through WM_SETICON because the window's recorded state is where its width and
    // depth can be read back.
    SendMessageW(window, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(LoadImageW(module, 7, IMAGE_ICON, want.size, want.size, 0)));
    const auto icon = headless::GetWindowState(window)->bigIcon;
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->width, want.width) << want.size;
    EXPECT_EQ(icon->bitsPerPixel, want.bits) << want.size;
  }
  EXPECT_EQ(LoadImageW(module, 8, IMAGE_ICON, 16, 16, 0), nullptr);
  EXPECT_EQ(LoadImageW(nullptr, 7, IMAGE_ICON, 16, 16, 0), nullptr);
}

TEST_F(HeadlessTest, TheWaitCursorComesAndGoes) {
  EXPECT_EQ(headless::CurrentCursor(), headless::CursorKind::kArrow);
  const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
  ASSERT_NE(wait, nullptr);
  const HCURSOR before = SetCursor(wait);
  EXPECT_EQ(headless::CurrentCursor(), headless::CursorKind::kWait);
  // SetCursor returns the cursor it replaces, so putting back the earlier handle yields the wait
  // cursor and brings the arrow back.
  EXPECT_EQ(SetCursor(before), wait);
  EXPECT_EQ(headless::CurrentCursor(), headless::CursorKind::kArrow);
  EXPECT_EQ(LoadCursorW(nullptr, 1), nullptr);
}

// Base units turn dialog units into pixels, x by quarters and y by eighths: at 6 by 13, a width of
// 100 units is 100 * 6 / 4 = 150 pixels. Doubling the point size from 8 to 16 doubles the height
// from 13 to 26.
TEST(DialogUnits, ComeFromTheTemplateFont) {
  EXPECT_EQ(headless::DialogBaseUnits(L"MS Sans Serif", 8).x, 6);
  EXPECT_EQ(headless::DialogBaseUnits(L"MS Sans Serif", 8).y, 13);
  EXPECT_EQ(headless::DialogBaseUnits(L"MS Sans Serif", 16).y, 26);
  EXPECT_EQ(headless::DialogBaseUnits(L"", 0).x, 8);  // the system font
  EXPECT_EQ(headless::DialogBaseUnits(L"", 0).y, 16);
}

}  // namespace
