// The keys a user presses while the content is shown: the page has them
// first, and only a key it leaves unused is the window's command (Enter:
// OK, 1; Escape: Cancel, 2). A key the page used leaves the program running
// (the run then waits, and the scenario closes it). The close box and
// Alt+F4 always close.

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

using web::FocusedElement;
using enum headless::ActionKind;

struct KeyCase {
  const char* name;
  headless::ScriptedPage page;
  std::vector<headless::ActionKind> actions;
  // The exit code, or nothing when the program kept running after the keys.
  std::optional<int> closedWith;
};

class KeysGoToThePageFirst : public ::testing::TestWithParam<KeyCase> {
 protected:
  Scenario m_scenario;
};

TEST_P(KeysGoToThePageFirst, AndOnlyAKeyItLeavesIsTheWindowsCommand) {
  const headless::ScopedFlash flash(headless::MakeFlashVersion(9, 0));
  WritePackage(m_scenario.File("content.mvk"), ContentFiles());
  headless::SetScriptedPage(GetParam().page);
  for (const headless::ActionKind action : GetParam().actions) headless::QueueUserAction(headless::Act(action));
  const ScenarioResult r = m_scenario.Run({m_scenario.File("content.mvk").string()});

  ASSERT_TRUE(r.WindowEverShown());
  if (GetParam().closedWith) {
    EXPECT_FALSE(r.stalled) << "the keys did not close the window";
    EXPECT_EQ(r.exitCode, *GetParam().closedWith);
  } else {
    EXPECT_TRUE(r.stalled) << "a key the page used closed the window";
    EXPECT_EQ(r.exitCode, 2);  // the scenario's own close once it waits
  }
  EXPECT_TRUE(r.boxes.empty());
  EXPECT_EQ(r.windowsLeft, 0u);
  EXPECT_FALSE(r.extractDirLeft);
}

headless::ScriptedPage Focused(FocusedElement element) { return {element, false, false}; }

INSTANTIATE_TEST_SUITE_P(
    Keys, KeysGoToThePageFirst,
    ::testing::Values(
        // Nothing of the page takes them: the dialog's commands.
        KeyCase{"EnterWithNothingFocusedIsOk", Focused(FocusedElement::kNone), {kPressEnter}, 1},
        KeyCase{"EscapeWithNothingFocusedIsCancel", Focused(FocusedElement::kNone), {kPressEscape}, 2},
        // A control takes Enter.
        KeyCase{"EnterInATextField", Focused(FocusedElement::kTextField), {kPressEnter}, std::nullopt},
        KeyCase{"EnterInATextArea", Focused(FocusedElement::kTextArea), {kPressEnter, kPressEnter}, std::nullopt},
        KeyCase{"EnterOnAButton", Focused(FocusedElement::kButton), {kPressEnter}, std::nullopt},
        KeyCase{"EnterOnALink", Focused(FocusedElement::kLink), {kPressEnter}, std::nullopt},
        KeyCase{"EnterInASelect", Focused(FocusedElement::kSelect), {kPressEnter}, std::nullopt},
        KeyCase{"EnterInEditableContent", Focused(FocusedElement::kEditable), {kPressEnter}, std::nullopt},
        KeyCase{"EnterInAFocusedMovie", Focused(FocusedElement::kMovie), {kPressEnter}, std::nullopt},
        // Escape is Cancel wherever the focus is, unless the page cancels it.
        KeyCase{"EscapeInATextField", Focused(FocusedElement::kTextField), {kPressEnter, kPressEscape}, 2},
        KeyCase{"EscapeTheIePageCancels", {FocusedElement::kNone, false, true}, {kPressEscape}, std::nullopt},
        KeyCase{"EnterThePageCancels", {FocusedElement::kNone, true, false}, {kPressEnter}, std::nullopt},
        KeyCase{"EscapeWhenThePageCancelsOnlyEnter", {FocusedElement::kNone, true, false}, {kPressEscape}, 2},
        // Tab is the page's.
        KeyCase{"Tab", Focused(FocusedElement::kNone), {kPressTab, kPressTab}, std::nullopt},
        // The close box and Alt+F4 close whatever the page does with keys.
        KeyCase{"CloseBoxOverAPageThatCancelsBoth",
                {FocusedElement::kTextField, true, true},
                {kPressEnter, kClickClose},
                2},
        KeyCase{"AltF4OverAPageThatCancelsBoth", {FocusedElement::kTextField, true, true}, {kPressEscape, kAltF4}, 2}),
    corvane_test::CaseName{});

// While the window asks the user to wait for the plugin, no page is shown:
// Enter is the window's OK at once, whatever the page would do with it.
TEST(KeysWithoutAPage, GoToTheWindowWhileItWaitsForThePlugin) {
  Scenario scenario;
  WritePackage(scenario.File("content.mvk"), ContentFiles());
  headless::SetScriptedPage({FocusedElement::kTextField, true, true});
  headless::QueueBoxAnswer(headless::BoxAnswer::kOk);  // install it
  // The user presses Enter while the page loads behind the waiting text.
  headless::BrowserHooks hooks;
  hooks.navigated = [](IWebBrowser2*, const std::wstring&) { headless::PerformUserAction(headless::Act(kPressEnter)); };
  headless::SetBrowserHooks(std::move(hooks));
  const ScenarioResult r = scenario.Run({scenario.File("content.mvk").string()});
  headless::SetBrowserHooks({});
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_FALSE(r.stalled);
  EXPECT_EQ(r.exitCode, 1);
}

}  // namespace
}  // namespace corvane_test
