// A page's script dialogs and a page that its script keeps from answering,
// as the user meets them: an alert, confirm or prompt while the page loads
// is a dialog of the program's own, shown while the main window is still
// hidden, in the user's language, and the page gets what it expects of
// the answer; a page that shows dialog after dialog is let go with the
// check box from its second dialog on; a busy page brings up the question
// whether to stop its script or end the program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/page_dialogs.h"
#include "platform/headless/headless_control.h"
#include "platform/headless/headless_flash.h"
#include "tests/app/scenario.h"
#include "tests/common/case_name.h"

namespace corvane_test {
namespace {

using Kind = headless::PageStep::Kind;
using headless::BoxAnswer;

struct Got {
  Kind kind;
  bool accepted;
  const wchar_t* text;
};

struct DialogCase {
  const char* name;
  std::vector<headless::PageStep> steps;
  std::vector<headless::BoxReply> replies;
  std::vector<std::vector<std::wstring>> buttons;  // of each box shown
  std::vector<Got> got;                            // what the page got
};

class PageDialogTest : public ::testing::Test {
 protected:
  ScenarioResult Run(std::vector<headless::PageStep> steps, const std::vector<headless::BoxReply>& replies) {
    WritePackage(m_scenario.File("content.mvk"), ContentFiles());
    headless::SetScriptedPage({web::FocusedElement::kNone, false, false, std::move(steps)});
    for (const headless::BoxReply& reply : replies) headless::QueueBoxReply(reply);
    return m_scenario.Run({m_scenario.File("content.mvk").string()});
  }
  const headless::ScopedFlash m_flash{headless::MakeFlashVersion(9, 0)};
  Scenario m_scenario;
};

class PageDialogs : public PageDialogTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(PageDialogs, AreTheProgramsOwnAndAnsweredAsThePageExpects) {
  const DialogCase& c = GetParam();
  const ScenarioResult r = Run(c.steps, c.replies);
  ASSERT_EQ(r.boxes.size(), c.buttons.size());
  for (std::size_t i = 0; i < r.boxes.size(); ++i) {
    const headless::MessageBoxRecord& box = r.boxes[i].box;
    EXPECT_EQ(box.caption, L"Message from the page");
    EXPECT_NE(box.owner, nullptr);
    // Seen while the window waits for its page, hidden.
    EXPECT_FALSE(r.boxes[i].mainWindowShown) << i;
    std::vector<std::wstring> texts;
    for (const headless::BoxButton& button : box.buttons) texts.push_back(button.text);
    EXPECT_EQ(texts, c.buttons[i]) << i;
    // The second dialog of a page and those after it can let the page go.
    EXPECT_EQ(box.checkText, i == 0 ? L"" : L"Prevent this page from creating more dialogs") << i;
  }
  const std::vector<headless::PageStepRecord>& taken = headless::PageStepsTaken();
  ASSERT_EQ(taken.size(), c.got.size());
  for (std::size_t i = 0; i < taken.size(); ++i) {
    EXPECT_EQ(taken[i].kind, c.got[i].kind) << i;
    EXPECT_EQ(taken[i].answer.accepted, c.got[i].accepted) << i;
    EXPECT_EQ(taken[i].answer.text, c.got[i].text) << i;
  }
  // The page then completes, and the window shows it.
  ASSERT_TRUE(r.stateAtStall);
  EXPECT_TRUE(r.stateAtStall->visible);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_FALSE(r.extractDirLeft);
}

const std::vector<std::wstring> kOkOnly{L"OK"};
const std::vector<std::wstring> kOkCancel{L"OK", L"Cancel"};

headless::BoxReply Reply(BoxAnswer answer, bool check = false, std::optional<std::wstring> typed = std::nullopt) {
  return {answer, 0, check, std::move(typed)};
}

INSTANTIATE_TEST_SUITE_P(Dialogs, PageDialogs,
                         ::testing::Values(DialogCase{"Alert",
                                                      {{Kind::kAlert, L"Hello", {}, 1}},
                                                      {Reply(BoxAnswer::kOk)},
                                                      {kOkOnly},
                                                      {{Kind::kAlert, false, L""}}},
                                           DialogCase{"AlertClosed",
                                                      {{Kind::kAlert, L"Hello", {}, 1}},
                                                      {Reply(BoxAnswer::kClose)},
                                                      {kOkOnly},
                                                      {{Kind::kAlert, false, L""}}},
                                           DialogCase{"ConfirmOk",
                                                      {{Kind::kConfirm, L"Go on?", {}, 1}},
                                                      {Reply(BoxAnswer::kOk)},
                                                      {kOkCancel},
                                                      {{Kind::kConfirm, true, L""}}},
                                           DialogCase{"ConfirmCancel",
                                                      {{Kind::kConfirm, L"Go on?", {}, 1}},
                                                      {Reply(BoxAnswer::kCancel)},
                                                      {kOkCancel},
                                                      {{Kind::kConfirm, false, L""}}},
                                           DialogCase{"ConfirmClosed",
                                                      {{Kind::kConfirm, L"Go on?", {}, 1}},
                                                      {Reply(BoxAnswer::kClose)},
                                                      {kOkCancel},
                                                      {{Kind::kConfirm, false, L""}}},
                                           DialogCase{"PromptTyped",
                                                      {{Kind::kPrompt, L"Name?", L"you", 1}},
                                                      {Reply(BoxAnswer::kOk, false, L"Ada")},
                                                      {kOkCancel},
                                                      {{Kind::kPrompt, true, L"Ada"}}},
                                           DialogCase{"PromptLeftAsItWas",
                                                      {{Kind::kPrompt, L"Name?", L"you", 1}},
                                                      {Reply(BoxAnswer::kOk)},
                                                      {kOkCancel},
                                                      {{Kind::kPrompt, true, L"you"}}},
                                           DialogCase{"PromptCancelledIsNull",
                                                      {{Kind::kPrompt, L"Name?", L"you", 1}},
                                                      {Reply(BoxAnswer::kCancel, false, L"Ada")},
                                                      {kOkCancel},
                                                      {{Kind::kPrompt, false, L""}}},
                                           // Two dialogs: the second has the check box, left unchecked.
                                           DialogCase{"TwoDialogs",
                                                      {{Kind::kAlert, L"one", {}, 1}, {Kind::kConfirm, L"two?", {}, 1}},
                                                      {Reply(BoxAnswer::kOk), Reply(BoxAnswer::kOk)},
                                                      {kOkOnly, kOkCancel},
                                                      {{Kind::kAlert, false, L""}, {Kind::kConfirm, true, L""}}},
                                           // A loop of alerts: the user checks the box of the second, and the
                                           // other 48 are answered at once.
                                           DialogCase{"AnAlertLoopIsLetGo",
                                                      {{Kind::kAlert, L"again", {}, 50}},
                                                      {Reply(BoxAnswer::kOk), Reply(BoxAnswer::kOk, true)},
                                                      {kOkOnly, kOkOnly},
                                                      std::vector<Got>(50, Got{Kind::kAlert, false, L""})}),
                         corvane_test::CaseName{});

TEST_F(PageDialogTest, ALoopThatIsLetGoAnswersItsConfirmsFalse) {
  const ScenarioResult r = Run({{Kind::kAlert, L"again", {}, 3}, {Kind::kConfirm, L"sure?", {}, 1}},
                               {Reply(BoxAnswer::kOk), Reply(BoxAnswer::kOk, true)});
  EXPECT_EQ(r.boxes.size(), 2u);
  const std::vector<headless::PageStepRecord>& taken = headless::PageStepsTaken();
  ASSERT_EQ(taken.size(), 4u);
  EXPECT_EQ(taken.back().kind, Kind::kConfirm);
  EXPECT_FALSE(taken.back().answer.accepted);
}

// The dialogs' texts are in the user's language.
struct LanguageCase {
  const char* language;
  const wchar_t* caption;
  const wchar_t* ok;
  const wchar_t* cancel;
};

class PageDialogLanguages : public PageDialogTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(PageDialogLanguages, ComeFromTheStringTables) {
  m_scenario.SetLocale(GetParam().language, nullptr, nullptr, nullptr);
  const ScenarioResult r = Run({{Kind::kConfirm, L"?", {}, 1}}, {Reply(BoxAnswer::kOk)});
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.boxes[0].box.caption, GetParam().caption);
  ASSERT_EQ(r.boxes[0].box.buttons.size(), 2u);
  EXPECT_EQ(r.boxes[0].box.buttons[0].text, GetParam().ok);
  EXPECT_EQ(r.boxes[0].box.buttons[1].text, GetParam().cancel);
}

INSTANTIATE_TEST_SUITE_P(Languages, PageDialogLanguages,
                         ::testing::Values(LanguageCase{"de", L"Meldung der Seite", L"OK", L"Abbrechen"},
                                           LanguageCase{"en", L"Message from the page", L"OK", L"Cancel"},
                                           LanguageCase{"es", L"Mensaje de la página", L"Aceptar", L"Cancelar"},
                                           LanguageCase{"fr", L"Message de la page", L"OK", L"Annuler"},
                                           LanguageCase{"it", L"Messaggio dalla pagina", L"OK", L"Annulla"},
                                           LanguageCase{"ja", L"ページからのメッセージ", L"OK", L"キャンセル"},
                                           LanguageCase{"ko", L"페이지 메시지", L"확인", L"취소"},
                                           LanguageCase{"zh_CN", L"来自网页的消息", L"确定", L"取消"}),
                         [](const auto& info) { return std::string(info.param.language); });

// A page that its script keeps from answering while it loads: the question
// comes up with the window still hidden, and the user stops the script (a
// page of ours says so), ends the program (as the close box does), or
// waits.
struct BusyCase {
  const char* name;
  int button;
  bool stopped;
  std::optional<int> endedWith;  // the program ended by the answer
};

class BusyPage : public PageDialogTest, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(BusyPage, BringsUpTheQuestion) {
  const BusyCase& c = GetParam();
  const ScenarioResult r = Run({{Kind::kBusy, {}, {}, 1}}, {{BoxAnswer::kButton, c.button, false, std::nullopt}});
  ASSERT_EQ(r.boxes.size(), 1u);
  const headless::MessageBoxRecord& box = r.boxes[0].box;
  EXPECT_FALSE(r.boxes[0].mainWindowShown);
  EXPECT_EQ(box.caption, L"Corvane");
  EXPECT_EQ(box.text, L"A script on this page keeps it from answering.");
  EXPECT_EQ(box.detail, L"You can stop the script, end Corvane, or wait for the page to answer again.");
  ASSERT_EQ(box.buttons.size(), 3u);
  EXPECT_EQ(box.buttons[0].text, L"Stop the script");
  EXPECT_EQ(box.buttons[1].text, L"End Corvane");
  EXPECT_EQ(box.buttons[2].text, L"Wait");
  const std::vector<headless::PageStepRecord>& taken = headless::PageStepsTaken();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].stopped, c.stopped);
  if (c.endedWith) {
    EXPECT_FALSE(r.stalled);
    EXPECT_EQ(r.exitCode, *c.endedWith);
    EXPECT_FALSE(r.WindowEverShown());
  } else {
    ASSERT_TRUE(r.stateAtStall);
    EXPECT_TRUE(r.stateAtStall->visible);
  }
  // A stopped page is replaced by one of ours that says so.
  const bool showsStopped =
      !r.pages.empty() && r.pages.back().document.find(L"The page was stopped") != std::wstring::npos;
  EXPECT_EQ(showsStopped, c.stopped);
  EXPECT_FALSE(r.extractDirLeft);
}

INSTANTIATE_TEST_SUITE_P(Answers, BusyPage,
                         ::testing::Values(BusyCase{"StopTheScript", app::kIdStopScript, true, std::nullopt},
                                           BusyCase{"EndTheProgram", app::kIdEndProgram, false, 2},
                                           BusyCase{"Wait", IDCANCEL, false, std::nullopt}),
                         corvane_test::CaseName{});

}  // namespace
}  // namespace corvane_test
