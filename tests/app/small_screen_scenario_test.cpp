// The content on a screen smaller than its settings: the window takes the
// largest client area of the settings' shape that the work area holds with
// the frame (8 by 27 on the headless screen), the page is zoomed to fill
// it, and the window is centred as always.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_browser.h"
#include "platform/headless/headless_control.h"
#include "platform/headless/headless_flash.h"
#include "tests/app/scenario.h"
#include "tests/common/case_name.h"

namespace corvane_test {
namespace {

struct ScreenCase {
  const char* name;
  int workWidth, workHeight;
  int width, height;              // the settings
  int clientWidth, clientHeight;  // the shown window's client area
  int x, y;                       // its position
  std::vector<int> zooms;         // the page's zooms, in order
};

class SmallScreen : public ::testing::TestWithParam<ScreenCase> {
 protected:
  Scenario m_scenario;
};

TEST_P(SmallScreen, TheWindowFitsAndThePageIsZoomedToFillIt) {
  const ScreenCase& c = GetParam();
  const headless::ScopedFlash flash(headless::MakeFlashVersion(9, 0));
  headless::SetWorkArea(c.workWidth, c.workHeight);
  WritePackage(m_scenario.File("content.mvk"), ContentFiles(c.width, c.height));
  std::vector<int> zooms;
  headless::BrowserHooks hooks;
  hooks.zoomed = [&](IWebBrowser2*, int percent) { zooms.push_back(percent); };
  headless::SetBrowserHooks(std::move(hooks));
  const ScenarioResult r = m_scenario.Run({m_scenario.File("content.mvk").string()});
  headless::SetBrowserHooks({});

  ASSERT_TRUE(r.stateAtStall);
  const headless::WindowState& shown = *r.stateAtStall;
  EXPECT_TRUE(shown.visible);
  EXPECT_EQ(shown.ClientWidth(), c.clientWidth);
  EXPECT_EQ(shown.ClientHeight(), c.clientHeight);
  EXPECT_EQ(shown.windowRect.left, c.x);
  EXPECT_EQ(shown.windowRect.top, c.y);
  EXPECT_LE(shown.windowRect.right, c.workWidth);
  EXPECT_LE(shown.windowRect.bottom, c.workHeight);
  EXPECT_EQ(zooms, c.zooms);
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreen,
                         ::testing::Values(ScreenCase{"ItFits", 1280, 1024, 800, 600, 800, 600, 236, 199, {}},
                                           ScreenCase{"Netbook", 1024, 600, 800, 600, 760, 570, 128, 2, {95}},
                                           ScreenCase{"FullHdAtScaleTwo", 960, 540, 800, 600, 680, 510, 136, 2, {85}},
                                           ScreenCase{
                                               "TheSettingsSizeItself", 800, 600, 800, 600, 760, 570, 16, 2, {95}},
                                           ScreenCase{"TooWide", 1280, 1024, 1600, 400, 1264, 316, 4, 341, {79}}),
                         corvane_test::CaseName{});

}  // namespace
}  // namespace corvane_test
