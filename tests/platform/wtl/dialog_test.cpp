// Dialogs from a template of the resource instance: size from dialog units,
// the controls, the message map, the default handling that turns the close
// command into IDCANCEL, the dialog manager's Enter and Esc, and the window
// handle's life.

#include "platform/wtl/dialog_impl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/headless/headless_control.h"
#include "platform/module_resources.h"
#include "platform/wtl/app_module.h"
#include "platform/wtl/message_loop.h"
#include "tests/common/case_name.h"

namespace {

// A module with the shape of the program's: one template, one bitmap.
class TestResources : public ModuleResources {
 public:
  // An ID other than 129 has no template. The test with IDD 130 relies on that to see Create
  // return null.
  std::optional<DialogTemplate> FindDialog(UINT id) const override {
    if (id != 129) return std::nullopt;
    DialogTemplate t;
    // WS_VISIBLE is not among these bits, so the dialog starts hidden. A test that sends it keys
    // has to call ShowWindow first.
    t.style = 0x00CF0040;
    t.cx = 282;
    t.cy = 90;
    t.title = L"Test";
    t.pointSize = 8;
    t.charset = 1;
    t.typeface = L"MS Sans Serif";
    DialogItemTemplate text;
    text.id = 1002;
    text.classOrdinal = kDialogClassStatic;
    text.text = L"...";
    text.style = 0x40020001;
    text.x = 7, text.y = 18, text.cx = 268, text.cy = 24;
    DialogItemTemplate picture;
    picture.id = 1003;
    picture.classOrdinal = kDialogClassStatic;
    // The picture names bitmap 203 by ordinal instead of carrying text. Its size in units, 59 x
    // 19, gives way to the 88 x 31 that FindBitmap reports for that ID.
    picture.textOrdinal = 203;
    picture.style = 0x4000000E;
    picture.exStyle = WS_EX_TRANSPARENT;
    picture.x = 216, picture.y = 64, picture.cx = 59, picture.cy = 19;
    t.items = {text, picture};
    return t;
  }
  std::vector<IconImageInfo> FindIconGroup(UINT) const override { return {}; }
  std::optional<BitmapInfo> FindBitmap(UINT id) const override {
    if (id == 203) return BitmapInfo{88, 31, {}};
    return std::nullopt;
  }
};

// Logs what reaches the message map, in order. A test compares the whole log, so a message handled
// twice fails it just as a missing one does.
class TestDialog : public CAxDialogImpl<TestDialog> {
 public:
  // The base class template reads the template ID from this name in the derived class.
  enum { IDD = 129 };

  // TRUE means the message is handled and `result` is its answer; FALSE passes it on to the
  // default handling.
  BOOL ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result, DWORD) override {
    switch (message) {
      case WM_INITDIALOG:
        // lParam is the second argument of Create: 42 is logged as "init:42", and leaving it out
        // gives "init:0".
        m_log.push_back("init:" + std::to_string(lParam));
        result = 1;
        return TRUE;
      case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
          m_log.push_back("command:" + std::to_string(LOWORD(wParam)));
          // Destroying the window sends WM_DESTROY before this call returns. The command is
          // therefore logged first, and "destroy" follows it from the nested call.
          DestroyWindow();
          result = 0;
          return TRUE;
        }
        return FALSE;
      case WM_DESTROY:
        m_log.push_back("destroy");
        return TRUE;
      default:
        return FALSE;
    }
  }

  // Belongs to the object, not the window, so it can still be read after the window is gone.
  std::vector<std::string> m_log;
};

// The dialog manager between the loop and the dialog, as the program has it.
class DialogFilter : public CMessageFilter {
 public:
  explicit DialogFilter(const CWindow& dialog) : m_dialog(dialog) {}
  BOOL PreTranslateMessage(MSG* message) override { return IsDialogMessageW(m_dialog.m_hWnd, message); }

 private:
  // A reference, so each message is checked against the handle the dialog has at that moment,
  // which is null once its window is destroyed. The dialog must outlive the filter.
  const CWindow& m_dialog;
};

class DialogTest : public ::testing::Test {
 protected:
  // The address of m_resources goes in as the module handle. As a fixture member it lives until
  // after TearDown has called Term.
  void SetUp() override {
    headless::Reset();
    g_appModule.Init(nullptr, ModuleHandleOf(m_resources));
  }
  void TearDown() override {
    g_appModule.Term();
    headless::Reset();
  }

  // Runs a loop that ends when nothing is left to do.
  void RunUntilStalled(TestDialog& dialog) {
    CMessageLoop loop;
    DialogFilter filter(dialog);
    loop.AddMessageFilter(&filter);
    // Once the queued user actions are used up and the loop would wait for ever, this posts the
    // quit message. Run then returns even if no command closed the dialog.
    headless::SetStallHandler([] { PostQuitMessage(0); });
    loop.Run();
  }

  TestResources m_resources;
};

TEST_F(DialogTest, TheTemplateGivesTheClientAreaInDialogUnitsOfItsFont) {
  TestDialog dialog;
  ASSERT_NE(dialog.Create(nullptr, 42), nullptr);
  EXPECT_EQ(dialog.m_log, (std::vector<std::string>{"init:42"}));
  const headless::WindowState state = *headless::GetWindowState(dialog);
  // 282 x 90 units at 6 x 13 base units: 282 * 6 / 4 and 90 * 13 / 8, rounded.
  EXPECT_EQ(state.ClientWidth(), 423);
  EXPECT_EQ(state.ClientHeight(), 146);
  // The frame adds 8 to the width and 27 to the height: 423 + 8 = 431 and 146 + 27 = 173.
  EXPECT_EQ(state.WindowWidth(), 431);
  EXPECT_EQ(state.WindowHeight(), 173);
  EXPECT_EQ(state.style, 0x00CF0040u);
  EXPECT_EQ(state.text, L"Test");
  EXPECT_FALSE(state.visible);
  EXPECT_EQ(state.parent, nullptr);
  EXPECT_EQ(state.owner, nullptr);

  const headless::WindowState text = *headless::GetWindowState(GetDlgItem(dialog, 1002));
  EXPECT_EQ(text.className, L"Static");
  EXPECT_EQ(text.text, L"...");
  EXPECT_FALSE(text.visible);
  EXPECT_EQ(text.windowRect.left - state.clientOrigin.x, 11);  // 7 * 6 / 4 = 10.5
  EXPECT_EQ(text.windowRect.top - state.clientOrigin.y, 29);   // 18 * 13 / 8 = 29.25
  // 268 * 6 / 4 = 402 and 24 * 13 / 8 = 39, both without a remainder.
  EXPECT_EQ(text.WindowWidth(), 402);
  EXPECT_EQ(text.WindowHeight(), 39);

  // A static picture takes its bitmap's size.
  const headless::WindowState picture = *headless::GetWindowState(GetDlgItem(dialog, 1003));
  EXPECT_EQ(picture.imageId, std::optional<WORD>(203));
  EXPECT_EQ(picture.exStyle, WS_EX_TRANSPARENT);
  EXPECT_EQ(picture.windowRect.left - state.clientOrigin.x, 324);
  // The width tells the two sources apart: 59 units would be 88.5, rounded up to 89 as 10.5
  // becomes 11 above. The height would be 31 either way, from 30.875.
  EXPECT_EQ(picture.WindowWidth(), 88);
  EXPECT_EQ(picture.WindowHeight(), 31);
  // The object's end does not destroy the window, so the test does it.
  dialog.DestroyWindow();
}

TEST_F(DialogTest, AMissingTemplateOrModuleCreatesNothing) {
  struct OtherDialog : CAxDialogImpl<OtherDialog> {
    enum { IDD = 130 };
    BOOL ProcessWindowMessage(HWND, UINT, WPARAM, LPARAM, LRESULT&, DWORD) override { return FALSE; }
  } other;
  EXPECT_EQ(other.Create(nullptr), nullptr);
  EXPECT_EQ(other.m_hWnd, nullptr);

  // Replaces the fixture's module with a null one, so that even ID 129, which has a template,
  // cannot be found.
  g_appModule.Init(nullptr, nullptr);
  TestDialog dialog;
  EXPECT_EQ(dialog.Create(nullptr), nullptr);
  EXPECT_EQ(headless::WindowCount(), 0u);
}

struct CloseCase {
  const char* name;
  headless::ActionKind action;
  const char* command;  // what reaches the message map
};

class DialogCommands : public DialogTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(DialogCommands, TheUserEndsTheDialogWithOneCommand) {
  TestDialog dialog;
  ASSERT_NE(dialog.Create(nullptr), nullptr);
  // Copied now because dialog.m_hWnd is null after the window is destroyed.
  const HWND handle = dialog;
  // Needed before the action is queued: a hidden dialog ignores both keys and the close box.
  dialog.ShowWindow(SW_SHOWNORMAL);
  headless::QueueUserAction(headless::Act(GetParam().action));
  RunUntilStalled(dialog);
  // Exactly one command may arrive, whichever way the user ends the dialog.
  EXPECT_EQ(dialog.m_log, (std::vector<std::string>{"init:0", GetParam().command, "destroy"}));
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(headless::WindowCount(), 0u);
}

// IDOK is 1 and IDCANCEL is 2. Enter is the one action here that gives IDOK.
INSTANTIATE_TEST_SUITE_P(Actions, DialogCommands,
                         ::testing::Values(CloseCase{"Enter", headless::ActionKind::kPressEnter, "command:1"},
                                           CloseCase{"Escape", headless::ActionKind::kPressEscape, "command:2"},
                                           CloseCase{"CloseBox", headless::ActionKind::kClickClose, "command:2"},
                                           CloseCase{"AltF4", headless::ActionKind::kAltF4, "command:2"}),
                         corvane_test::CaseName{});

TEST_F(DialogTest, KeysDoNothingWhileTheDialogIsHidden) {
  TestDialog dialog;
  ASSERT_NE(dialog.Create(nullptr), nullptr);
  headless::QueueUserAction(headless::Act(headless::ActionKind::kPressEnter));
  headless::QueueUserAction(headless::Act(headless::ActionKind::kClickClose));
  // Neither action closes the dialog, so the stall handler is what ends this loop.
  RunUntilStalled(dialog);
  EXPECT_EQ(dialog.m_log, (std::vector<std::string>{"init:0"}));
  EXPECT_TRUE(dialog.IsWindow());
  dialog.DestroyWindow();
}

// The inner scope ends the object while its window still exists. The handle is kept outside it to
// reach the window afterwards.
TEST_F(DialogTest, AWindowThatOutlivesItsObjectNoLongerReachesIt) {
  HWND handle = nullptr;
  {
    TestDialog dialog;
    handle = dialog.Create(nullptr);
    ASSERT_NE(handle, nullptr);
  }
  ASSERT_TRUE(IsWindow(handle));
  // The close command now gets only the default handling, and the WM_CLOSE
  // posted command finds no map; the window stays until destroyed.
  SendMessageW(handle, WM_COMMAND, IDOK, 0);
  // With the object alive, IDOK would have destroyed the window. That it still exists shows that
  // the command did not reach the map.
  EXPECT_TRUE(IsWindow(handle));
  EXPECT_TRUE(DestroyWindow(handle));
}

TEST_F(DialogTest, IsDialogMessageLeavesOtherWindowsAlone) {
  TestDialog dialog;
  ASSERT_NE(dialog.Create(nullptr), nullptr);
  MSG forOther;
  forOther.hwnd = nullptr;
  forOther.message = WM_KEYDOWN;
  forOther.wParam = VK_RETURN;
  // The message's window must be the dialog or one of its controls; a null window is neither.
  EXPECT_FALSE(IsDialogMessageW(dialog, &forOther));
  MSG forDialog = forOther;
  forDialog.hwnd = dialog;
  EXPECT_FALSE(IsDialogMessageW(nullptr, &forDialog));
  EXPECT_EQ(dialog.m_log, (std::vector<std::string>{"init:0"}));
  // A message for a control of the dialog is the dialog's.
  forDialog.hwnd = GetDlgItem(dialog, 1002);
  EXPECT_TRUE(IsDialogMessageW(dialog, &forDialog));
  // Enter became IDOK, on which the dialog destroyed itself, so no DestroyWindow is needed at the
  // end.
  EXPECT_EQ(dialog.m_log, (std::vector<std::string>{"init:0", "command:1", "destroy"}));
}

}  // namespace
