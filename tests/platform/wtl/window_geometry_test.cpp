// ResizeClient and CenterWindow on the headless window system: the frame
// taken from the window's styles, -1 keeping a dimension, centring with
// truncating division, and the clamping to the work area.

#include "platform/wtl/window.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/headless/headless_control.h"
#include "tests/common/case_name.h"

namespace {

// In these tests this frame adds 8 to the width and 27 to the height of the client area. It lacks
// WS_VISIBLE, so windows are hidden unless a test adds that bit.
constexpr DWORD kMainStyle = 0x00CF0040;  // caption, window menu, sizing border, boxes

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

class WindowGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears what an earlier test left behind. It has to come before the class is registered,
    // which in turn must come before any MakeWindow.
    headless::Reset();
    WNDCLASSEXW windowClass;
    windowClass.lpszClassName = L"Plain";
    windowClass.lpfnWndProc = &PlainProc;
    ASSERT_NE(RegisterClassExW(&windowClass), 0);
  }
  void TearDown() override { headless::Reset(); }

  // Gives back a plain wrapper of the handle, which does not destroy the window at its end. Most
  // windows here are left to the Reset in TearDown.
  static CWindow MakeWindow(DWORD style, int x, int y, int width, int height, HWND parent = nullptr,
                            DWORD exStyle = 0) {
    // For a child window the menu argument carries the control ID; for any other it would be a
    // real menu, so it is null.
    return CWindow(CreateWindowExW(exStyle, L"Plain", L"", style, x, y, width, height, parent,
                                   (style & WS_CHILD) ? ControlIdAsMenu(7) : nullptr, nullptr, nullptr));
  }
  // A snapshot by value, so a later move doesn't change it. The window must exist, because the
  // result is dereferenced unchecked.
  static headless::WindowState State(HWND window) { return *headless::GetWindowState(window); }
};

struct ResizeCase {
  const char* name;
  DWORD style;
  DWORD exStyle;
  int width, height;              // asked for
  int clientWidth, clientHeight;  // expected client area
  int windowWidth, windowHeight;  // expected window
};

// The window starts with a 300 x 200 client area wherever its frame allows.
class ResizeClientCases : public WindowGeometryTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ResizeClientCases, GivesTheClientAreaTheSizeAskedForAndKeepsThePosition) {
  const ResizeCase& c = GetParam();
  // Grown by the frame to the window size that gives a 300 x 200 client area: 308 x 227 for
  // kMainStyle. Left and top can become negative, which is why the size is taken as a difference.
  RECT start{0, 0, 300, 200};
  AdjustWindowRectEx(&start, c.style, FALSE, c.exStyle);
  CWindow window = MakeWindow(c.style, 40, 50, start.right - start.left, start.bottom - start.top, nullptr, c.exStyle);
  ASSERT_TRUE(window.IsWindow());
  const RECT before = State(window).windowRect;

  EXPECT_TRUE(window.ResizeClient(c.width, c.height));
  const headless::WindowState after = State(window);
  EXPECT_EQ(after.ClientWidth(), c.clientWidth);
  EXPECT_EQ(after.ClientHeight(), c.clientHeight);
  // With a fixed caption frame, 100 x 50 becomes 100 + 2 * 3 = 106 wide and 50 + 2 * 3 + 19 = 75
  // high.
  EXPECT_EQ(after.WindowWidth(), c.windowWidth);
  EXPECT_EQ(after.WindowHeight(), c.windowHeight);
  // The window starts at (40, 50), away from the origin, so a resize that moved it to (0, 0) would
  // show.
  EXPECT_EQ(after.windowRect.left, before.left);
  EXPECT_EQ(after.windowRect.top, before.top);
}

// In LargestSize the right edge stops at INT32_MAX. From x = 40 that leaves a width of INT32_MAX -
// 40, and the frame's 8 leave INT32_MAX - 48 for the client area. Downwards it is 50, then 27
// more, hence INT32_MAX - 77. In SmallestSize the window shrinks to nothing, frame included.
INSTANTIATE_TEST_SUITE_P(Frames, ResizeClientCases,
                         ::testing::Values(
                             // Caption 19 and sizing frames of 4: 8 wider and 27 taller.
                             ResizeCase{"MainWindow800x600", kMainStyle, 0, 800, 600, 800, 600, 808, 627},
                             ResizeCase{"MinusOneKeepsWidth", kMainStyle, 0, -1, 480, 300, 480, 308, 507},
                             ResizeCase{"MinusOneKeepsHeight", kMainStyle, 0, 640, -1, 640, 200, 648, 227},
                             ResizeCase{"MinusOneKeepsBoth", kMainStyle, 0, -1, -1, 300, 200, 308, 227},
                             ResizeCase{"ZeroIsASize", kMainStyle, 0, 0, 0, 0, 0, 8, 27},
                             // A fixed caption frame is 3 wide; a client edge adds 2.
                             ResizeCase{"FixedFrame", WS_CAPTION | WS_SYSMENU, 0, 100, 50, 100, 50, 106, 75},
                             ResizeCase{"ClientEdge", WS_POPUP, WS_EX_CLIENTEDGE, 100, 50, 100, 50, 104, 54},
                             ResizeCase{"NoFrame", WS_POPUP, 0, 120, 120, 120, 120, 120, 120},
                             // The largest size plus the frame does not wrap round to nothing: the
                             // window, at (40, 50), reaches to the end of the coordinate range.
                             ResizeCase{"LargestSize", kMainStyle, 0, INT32_MAX, INT32_MAX, INT32_MAX - 48,
                                        INT32_MAX - 77, INT32_MAX - 40, INT32_MAX - 50},
                             ResizeCase{"SmallestSize", kMainStyle, 0, INT32_MIN, INT32_MIN, 0, 0, 0, 0}),
                         corvane_test::CaseName{});

TEST_F(WindowGeometryTest, ResizeClientFailsWithoutAWindowAndMovesNothing) {
  CWindow none;
  EXPECT_FALSE(none.ResizeClient(100, 100));
  CWindow gone = MakeWindow(kMainStyle, 0, 0, 100, 100);
  // Kept apart from the wrapper, so the last check uses a handle that is not null but no longer
  // names a window.
  const HWND handle = gone;
  gone.DestroyWindow();
  EXPECT_FALSE(CWindow(handle).ResizeClient(10, 10));
}

TEST_F(WindowGeometryTest, ResizeClientWorksOnAChildWithAStaticEdge) {
  CWindow parent = MakeWindow(kMainStyle, 0, 0, 500, 400);
  CWindow child = MakeWindow(WS_CHILD | WS_VISIBLE, 5, 6, 120, 120, parent, WS_EX_STATICEDGE);
  // 120 - 2 * 1. The border comes from the extended style alone, so the resize has to take that
  // style into account too.
  EXPECT_EQ(State(child).ClientWidth(), 118);  // a border of 1 on each side
  EXPECT_TRUE(child.ResizeClient(200, 100));
  EXPECT_EQ(State(child).ClientWidth(), 200);
  // 200 + 2 wide and, below, 100 + 2 high.
  EXPECT_EQ(State(child).WindowWidth(), 202);
  EXPECT_EQ(State(child).WindowHeight(), 102);
}

struct CentreCase {
  const char* name;
  RECT workArea;
  int width, height;  // of the window
  int x, y;           // expected position
};

class CenterWindowCases : public WindowGeometryTest, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(CenterWindowCases, PlacesATopLevelWindowWithoutOwnerOnTheWorkArea) {
  const CentreCase& c = GetParam();
  headless::Metrics metrics;
  // Larger than the work areas under test and reaching below zero, so that centring on the screen
  // instead of the work area would give other positions.
  metrics.screen = {-2000, -2000, 4000, 4000};
  metrics.workArea = c.workArea;
  headless::SetMetrics(metrics);
  CWindow window = MakeWindow(kMainStyle, 3, 4, c.width, c.height);
  EXPECT_TRUE(window.CenterWindow());
  const headless::WindowState state = State(window);
  EXPECT_EQ(state.windowRect.left, c.x);
  EXPECT_EQ(state.windowRect.top, c.y);
  // Centring moves the window but must not resize it, even when it is larger than the work area.
  EXPECT_EQ(state.WindowWidth(), c.width);
  EXPECT_EQ(state.WindowHeight(), c.height);
}

// WiderOnly is clamped in one direction: 640 - 650 = -10 becomes 0, while 512 - 50 = 462 stays.
// With the taskbar, 532 - 1000 = -468 becomes the work area's top, 40. NegativeCoordinates gives
// -500 - 50 = -550 and, from (-7 + 1000) / 2 = 496, a top of 496 - 5 = 491. Halves are truncated
// separately, before the subtraction.
INSTANTIATE_TEST_SUITE_P(WorkAreas, CenterWindowCases,
                         ::testing::Values(
                             // 1280 / 2 - 431 / 2 = 640 - 215; 1024 / 2 - 173 / 2 = 512 - 86.
                             CentreCase{"TemplateSize", {0, 0, 1280, 1024}, 431, 173, 425, 426},
                             CentreCase{"ExactFit", {0, 0, 1280, 1024}, 1280, 1024, 0, 0},
                             // Larger than the work area: at its left and top edges, not centred off it.
                             CentreCase{"WiderAndTaller", {0, 0, 1280, 1024}, 1500, 1100, 0, 0},
                             CentreCase{"WiderOnly", {0, 0, 1280, 1024}, 1300, 100, 0, 462},
                             CentreCase{"WorkAreaBelowATaskbar", {0, 40, 1280, 1024}, 1400, 2000, 0, 40},
                             // Division truncates toward zero: (-1001 + 0) / 2 is -500, not -501.
                             CentreCase{"NegativeCoordinates", {-1001, -7, 0, 1000}, 101, 11, -550, 491},
                             CentreCase{"OddSizes", {0, 0, 1001, 1001}, 101, 101, 450, 450}),
                         corvane_test::CaseName{});

TEST_F(WindowGeometryTest, CentresOnAVisibleOwnerButNotOnAHiddenOrMinimizedOne) {
  CWindow owner = MakeWindow(kMainStyle | WS_VISIBLE, 100, 100, 400, 300);
  CWindow owned = MakeWindow(kMainStyle, 0, 0, 100, 50, owner);
  // Without WS_CHILD the parent argument makes an owner, and CenterWindow centres on that instead
  // of a parent's client area.
  ASSERT_EQ(State(owned).owner, owner.m_hWnd);

  ASSERT_TRUE(owned.CenterWindow());
  // The owner's left edge plus half its width, less half the owned window's: 250. The top is 225
  // by the same rule.
  EXPECT_EQ(State(owned).windowRect.left, 100 + 200 - 50);
  EXPECT_EQ(State(owned).windowRect.top, 100 + 150 - 25);

  owner.ShowWindow(SW_HIDE);
  ASSERT_TRUE(owned.CenterWindow());
  // With the owner hidden, the work area takes over. Its middle, (640, 512), is that of the 1280 x
  // 1024 area in force when a test sets no metrics.
  EXPECT_EQ(State(owned).windowRect.left, 640 - 50);
  EXPECT_EQ(State(owned).windowRect.top, 512 - 25);

  owner.ShowWindow(SW_SHOWNORMAL);
  owner.ShowWindow(SW_MINIMIZE);
  // The window already stands where the next call should put it. Moving it away first makes sure
  // that the call really does the centring.
  owned.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ASSERT_TRUE(owned.CenterWindow());
  EXPECT_EQ(State(owned).windowRect.left, 640 - 50);
}

TEST_F(WindowGeometryTest, CentresAChildInItsParentsClientAreaAndKeepsItInside) {
  // The frame takes 4 on the left and 4 + 19 at the top, so the client area starts at 10 + 4 = 14
  // and 20 + 23 = 43.
  CWindow parent = MakeWindow(kMainStyle, 10, 20, 408, 327);  // client 400 x 300 at (14, 43)
  CWindow child = MakeWindow(WS_CHILD, 0, 0, 100, 60, parent);
  ASSERT_TRUE(child.CenterWindow());
  // Child positions are in the parent's client coordinates; on the screen
  // the client area starts at (14, 43).
  EXPECT_EQ(State(child).windowRect.left, 14 + 150);
  // 300 / 2 - 60 / 2 = 120 below the top of the client area.
  EXPECT_EQ(State(child).windowRect.top, 43 + 120);

  // Larger than the 400 x 300 client area both ways: 200 - 250 and 150 - 200 are both -50. Each is
  // clamped to 0, the client area's corner, which is (14, 43) on the screen.
  CWindow big = MakeWindow(WS_CHILD, 0, 0, 500, 400, parent);
  ASSERT_TRUE(big.CenterWindow());
  EXPECT_EQ(State(big).windowRect.left, 14);
  EXPECT_EQ(State(big).windowRect.top, 43);
}

}  // namespace
