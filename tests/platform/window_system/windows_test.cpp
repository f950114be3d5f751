// Windows as the program makes them, on the backend under the suite: the
// order of destruction, rectangles at the ends of the integer range, text,
// dialog items by ID, and the control host's control covering its host.

#include <climits>

#include "platform/wtl/ax_window.h"
#include "tests/platform/window_system/window_system_fixture.h"

namespace corvane_test {
namespace {

TEST_F(WindowSystemTest, DestructionGoesDownForDestroyAndUpForTheLastMessage) {
  const HWND top = Make(L"top", WS_CAPTION | WS_VISIBLE);
  const HWND child = Make(L"child", WS_CHILD | WS_VISIBLE, top);
  Make(L"grandchild", WS_CHILD, child);
  PostMessageW(child, WM_USER, 0, 0);
  m_log.clear();
  ASSERT_TRUE(DestroyWindow(top));
  EXPECT_EQ(m_log, (std::vector<std::string>{"top:destroy", "child:destroy", "grandchild:destroy",
                                             "grandchild:ncdestroy", "child:ncdestroy", "top:ncdestroy"}));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(GetActiveWindow(), nullptr);
  MSG message;
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));  // its messages went with it
}

// A rectangle asked for near the end of the range stops there instead of
// wrapping round to an empty or negative one, when the window is made as
// when it is moved.
TEST_F(WindowSystemTest, RectanglesStopAtTheEndsOfTheRange) {
  const HWND parent = Make(L"parent", WS_POPUP, nullptr, {0, 0, 100, 100});
  const HWND made = Make(L"made", WS_CHILD, parent, {INT_MAX - 50, INT_MAX - 20, 100, 60});
  ASSERT_NE(made, nullptr);
  RECT rect = WindowRectOf(made);
  EXPECT_EQ(rect.right, INT_MAX);
  EXPECT_EQ(rect.bottom, INT_MAX);
  EXPECT_EQ(ClientOf(made).right, 50);
  EXPECT_EQ(ClientOf(made).bottom, 20);

  const HWND moved = Make(L"moved", WS_CHILD, parent, {0, 0, 10, 10});
  ASSERT_TRUE(SetWindowPos(moved, nullptr, INT_MAX - 5, 0, INT_MAX, INT_MAX, SWP_NOZORDER | SWP_NOACTIVATE));
  rect = WindowRectOf(moved);
  EXPECT_EQ(rect.left, INT_MAX - 5);
  EXPECT_EQ(rect.right, INT_MAX);
  EXPECT_EQ(rect.bottom, INT_MAX);

  RECT grown{0, 0, INT_MAX, INT_MAX};
  ASSERT_TRUE(AdjustWindowRectEx(&grown, WS_CAPTION | WS_THICKFRAME, FALSE, 0));
  EXPECT_EQ(grown.right, INT_MAX);
  EXPECT_EQ(grown.bottom, INT_MAX);
}

TEST_F(WindowSystemTest, TextIsKeptAndCutToTheBuffer) {
  const HWND window = Make(L"first", WS_POPUP);
  ASSERT_TRUE(SetWindowTextW(window, L"second title"));
  EXPECT_EQ(GetWindowTextLengthW(window), 12);
  wchar_t text[7];
  EXPECT_EQ(GetWindowTextW(window, text, 7), 6);
  EXPECT_STREQ(text, L"second");
  const HWND label =
      CreateWindowExW(0, L"static", L"label", WS_CHILD, 0, 0, 50, 10, window, ControlIdAsMenu(4), nullptr, nullptr);
  ASSERT_NE(label, nullptr);  // the predefined class, whatever its letter case
  EXPECT_TRUE(SetDlgItemTextW(window, 4, L"changed"));
  EXPECT_EQ(GetWindowTextLengthW(label), 7);
  EXPECT_EQ(GetDlgCtrlID(label), 4);
}

// Of two children with one ID, the first made is the dialog item.
TEST_F(WindowSystemTest, DialogItemsAreFoundByIdInTheOrderTheyWereMade) {
  const HWND dialog = Make(L"dialog", WS_POPUP);
  const HWND first = Make(L"first", WS_CHILD, dialog, {0, 0, 10, 10}, 7);
  Make(L"second", WS_CHILD, dialog, {0, 0, 10, 10}, 7);
  const HWND other = Make(L"other", WS_CHILD, dialog, {0, 0, 10, 10}, 8);
  Make(L"nested", WS_CHILD, other, {0, 0, 10, 10}, 9);
  EXPECT_EQ(GetDlgItem(dialog, 7), first);
  EXPECT_EQ(GetDlgItem(dialog, 8), other);
  EXPECT_EQ(GetDlgItem(dialog, 9), nullptr);  // not a child of the dialog itself
  EXPECT_EQ(GetWindow(dialog, GW_CHILD), first);
}

// The host's control, its child, covers the host's client area however the
// host is sized, minimized to nothing and back.
TEST_F(WindowSystemTest, TheControlHostsControlCoversItsClientArea) {
  ASSERT_TRUE(AtlAxWinInit());
  const HWND top = Make(L"top", WS_POPUP, nullptr, {0, 0, 400, 300});
  const HWND host = CreateWindowExW(0, kAxWinClassName, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 120, 120, top,
                                    ControlIdAsMenu(200), nullptr, nullptr);
  ASSERT_NE(host, nullptr);
  const HWND control = Make(L"control", WS_CHILD | WS_VISIBLE, host, {0, 0, 120, 120});
  for (const POINT size : {POINT{300, 200}, POINT{0, 0}, POINT{640, 480}}) {
    ASSERT_TRUE(MoveWindow(host, 0, 0, size.x, size.y, TRUE));
    const RECT client = ClientOf(control);
    EXPECT_EQ(client.right, ClientOf(host).right) << size.x;
    EXPECT_EQ(client.bottom, ClientOf(host).bottom) << size.y;
    const POINT at = ClientOriginOf(control);
    EXPECT_EQ(at.x, ClientOriginOf(host).x);
    EXPECT_EQ(at.y, ClientOriginOf(host).y);
  }
  DestroyWindow(host);
}

}  // namespace
}  // namespace corvane_test
