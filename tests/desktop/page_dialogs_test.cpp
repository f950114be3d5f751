// A page's dialogs and a busy page in the real corvane: an alert, confirm
// and prompt while the page loads show as dialogs of their own while the
// main window is still hidden, the page gets the answers it expects, and
// the window shows the page once they are answered; a script that keeps
// the page from answering brings up the question, whose Stop the script
// shows a page of ours and whose End Corvane ends the program, and which
// goes by itself when the page answers again; a page that
// calls alert() in a loop is let go with the check box, and its loop then
// comes to that question; the close box and the session's end end the
// program while a dialog is up. Screenshots of each dialog are kept.

#include <csignal>

#include "tests/common/case_name.h"
#include "tests/desktop/desktop_fixture.h"
#include "tests/desktop/page_fixtures.h"

namespace corvane_test {
namespace {

constexpr char kPageDialog[] = "Message from the page";
constexpr Rgb kNotYet{0x80, 0x80, 0x80};
constexpr Rgb kAsExpected{0x20, 0xC0, 0x40};
constexpr Rgb kOtherwise{0xC0, 0x20, 0x20};

std::string Page(const std::string& script) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body style=\"margin: 0; background: " +
         ToText(kNotYet) + "\"><script>function Paint(right) { document.body.style.background = right ? '" +
         ToText(kAsExpected) + "' : '" + ToText(kOtherwise) + "'; }\n" + script + "</script></body></html>";
}

class PageDialogsTest : public DesktopTest {
 protected:
  std::filesystem::path Package(const std::string& page) {
    const std::filesystem::path package = m_input / "dialogs.mvk";
    WritePackage(package, {Settings("index.html", kPageWidth, kPageHeight), {"index.html", page}});
    return package;
  }

  // The next window called `name` that is not `previous`, alone on the
  // screen of the program's: its ID, or empty when none came.
  static std::string NextWindow(const std::string& name, const std::string& previous) {
    const auto deadline = std::chrono::steady_clock::now() + kShowTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
      const std::vector<std::string> windows = VisibleWindows(name);
      if (windows.size() == 1 && windows[0] != previous) return windows[0];
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
  }

  // The main window showing the page painted `colour`.
  static void ExpectPagePainted(const std::string& window, const Rgb& colour, const std::string& name) {
    const std::optional<Screenshot> shot =
        WaitForPicture(window, name, [&](const Screenshot& s) { return s.Pixel(5, 5) == colour; });
    ASSERT_TRUE(shot);
    EXPECT_EQ(ToText(shot->Pixel(5, 5)), ToText(colour)) << "see " << ScreenshotPath(name);
  }

  void TearDown() override {
    m_input.Clear();
    DesktopTest::TearDown();
  }

  TempDir m_input;
};

struct Answer {
  const char* typed;  // typed into the dialog first; null for nothing
  const char* key;
};

struct LoadingCase {
  const char* name;
  std::vector<Answer> answers;  // the alert, the confirm, the prompt, the alert in onload
  const char* expected;         // the page's check of what its calls returned
};

class DialogsWhileLoading : public PageDialogsTest, public ::testing::WithParamInterface<LoadingCase> {};

TEST_P(DialogsWhileLoading, ShowWhileTheWindowIsHiddenAndAnswerThePage) {
  const LoadingCase& c = GetParam();
  const std::string script =
      "alert('Hello'); var answered = confirm('Go on?'); var typed = prompt('Your name?', 'you');"
      "window.onload = function () { alert('Loaded'); Paint(" +
      std::string(c.expected) + "); };";
  const auto [program, windows] = StartAndWait(Package(Page(script)).string(), 1, {}, {}, kPageDialog);
  ASSERT_EQ(windows.size(), 1u) << "the page's first dialog did not show";
  EXPECT_TRUE(VisibleWindows(kWindowName).empty()) << "the main window shows before the page has loaded";
  std::string dialog = windows[0];
  for (std::size_t i = 0; i < c.answers.size(); ++i) {
    if (i > 0) dialog = NextWindow(kPageDialog, dialog);
    ASSERT_FALSE(dialog.empty()) << "dialog " << i << " did not show";
    Screenshot::Take(dialog, ScreenshotPath(std::string("page_dialog_") + c.name + std::to_string(i)));
    if (c.answers[i].typed != nullptr) {
      SendKey(dialog, "ctrl+a");
      TypeText(dialog, c.answers[i].typed);
    }
    SendKey(dialog, c.answers[i].key);
  }
  const std::vector<std::string> shown = WaitForWindows(kWindowName, 1, kShowTimeout);
  ASSERT_EQ(shown.size(), 1u) << "the page did not show once its dialogs were answered";
  ExpectPagePainted(shown[0], kAsExpected, std::string("page_dialogs_") + c.name);
  ExpectEscapeClosesCleanly(shown[0], *program);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DialogsWhileLoading,
    ::testing::Values(LoadingCase{"Accepted",
                                  {{nullptr, "Return"}, {nullptr, "Return"}, {"Ada", "Return"}, {nullptr, "Return"}},
                                  "answered === true && typed === 'Ada'"},
                      LoadingCase{"Declined",
                                  {{nullptr, "Escape"}, {nullptr, "Escape"}, {"Ada", "Escape"}, {nullptr, "Return"}},
                                  "answered === false && typed === null"}),
    corvane_test::CaseName{});

// A script that never ends: the question comes while the window is hidden.
TEST_F(PageDialogsTest, ABusyScriptIsStoppedAndAPageOfOursSaysSo) {
  const auto [program, windows] = StartAndWait(Package(Page("while (true) {}")).string());
  ASSERT_EQ(windows.size(), 1u) << "no question about the busy page";
  Screenshot::Take(windows[0], ScreenshotPath("busy_page_question"));
  SendKey(windows[0], "Return");  // Stop the script
  const std::string shown = NextWindow(kWindowName, windows[0]);
  ASSERT_FALSE(shown.empty()) << "the window did not show once the script was stopped";
  const std::optional<Screenshot> page = WaitUntilPainted(shown, "busy_page_stopped");
  ASSERT_TRUE(page) << "no page of ours";
  EXPECT_EQ(ToText(page->Pixel(5, 5)), "#ffffff");
  ExpectEscapeClosesCleanly(shown, *program);
}

// A script that is only slow: the question comes, and goes by itself once
// the page answers again, which then shows.
TEST_F(PageDialogsTest, TheQuestionGoesWhenThePageAnswersAgain) {
  const std::string script =
      "var start = Date.now(); while (Date.now() - start < 9000) {}"
      "window.onload = function () { Paint(true); };";
  const auto [program, windows] = StartAndWait(Package(Page(script)).string());
  ASSERT_EQ(windows.size(), 1u) << "no question about the busy page";
  const std::string shown = NextWindow(kWindowName, windows[0]);
  ASSERT_FALSE(shown.empty()) << "the question stayed, or the page did not show";
  ExpectPagePainted(shown, kAsExpected, "busy_page_answered_again");
  ExpectEscapeClosesCleanly(shown, *program);
}

// A page that waits for its modal dialog, longer than a busy page may keep
// from answering: it waits for the user, and no question comes.
TEST_F(PageDialogsTest, APageWaitingForItsModalDialogIsNotBusy) {
  const std::filesystem::path package = m_input / "modal.mvk";
  WritePackage(package, {Settings("index.html", kPageWidth, kPageHeight),
                         {"index.html", Page("window.onload = function () { setTimeout(function () {"
                                             "  Paint(showModalDialog('wait.html') === 'done'); }, 200); };")},
                         {"wait.html",
                          "<html><head><title>Wait</title></head><body onload=\"setTimeout(function () {"
                          " window.returnValue = 'done'; window.close(); }, 7000);\">waiting</body></html>"}});
  const auto [program, windows] = StartAndWait(package.string());
  ASSERT_EQ(windows.size(), 1u);
  bool asked = false;
  const std::optional<Screenshot> shot = WaitForPicture(windows[0], "modal_dialog_waited", [&](const Screenshot& s) {
    asked = asked || VisibleWindows(kWindowName).size() > 1;
    return s.Pixel(5, 5) == kAsExpected;
  });
  ASSERT_TRUE(shot);
  EXPECT_EQ(ToText(shot->Pixel(5, 5)), ToText(kAsExpected)) << "see " << ScreenshotPath("modal_dialog_waited");
  EXPECT_FALSE(asked) << "the page was taken for busy while it waited for its dialog";
  ExpectEscapeClosesCleanly(windows[0], *program);
}

// alert() in a loop: the second dialog's check box lets the page go, its
// loop then keeps it from answering, and End Corvane ends the program.
TEST_F(PageDialogsTest, AnAlertLoopIsLetGoAndTheProgramEnded) {
  const auto [program, windows] =
      StartAndWait(Package(Page("for (var n = 1; ; ++n) alert('Again ' + n);")).string(), 1, {}, {}, kPageDialog);
  ASSERT_EQ(windows.size(), 1u);
  SendKey(windows[0], "Return");
  const std::string second = NextWindow(kPageDialog, windows[0]);
  ASSERT_FALSE(second.empty());
  Screenshot::Take(second, ScreenshotPath("alert_loop_second_dialog"));
  SendKey(second, "space");  // the check box, which has the focus
  SendKey(second, "Return");
  const std::vector<std::string> question = WaitForWindows(kWindowName, 1, kShowTimeout);
  ASSERT_EQ(question.size(), 1u) << "no question about the page in its loop";
  EXPECT_TRUE(VisibleWindows(kPageDialog).empty()) << "the page still shows dialogs";
  Screenshot::Take(question[0], ScreenshotPath("alert_loop_question"));
  SendKey(question[0], "Tab");  // from Stop the script to End Corvane
  SendKey(question[0], "Return");
  EXPECT_EQ(program->WaitForExit(kExitTimeout), 2);
  EXPECT_TRUE(m_temp.Entries().empty());
}

// A dialog over the shown page holds neither the close box, Alt+F4 in the
// window nor the session's end: each ends the program, and the dialog goes
// with it.
constexpr int kCloseBox = 0;
constexpr int kAltF4 = -1;  // the others are signals

class EndingDuringADialog : public PageDialogsTest, public ::testing::WithParamInterface<int> {};

TEST_P(EndingDuringADialog, EndsTheProgram) {
  // Painted first: a page does not paint while its dialog is up.
  const std::string script =
      "window.onload = function () { Paint(true); setTimeout(function () { for (;;) alert('Again'); }, 500); };";
  const auto [program, windows] = StartAndWait(Package(Page(script)).string());
  ASSERT_EQ(windows.size(), 1u);
  ExpectPagePainted(windows[0], kAsExpected, "ending_during_a_dialog");
  ASSERT_EQ(WaitForWindows(kPageDialog, 1, kShowTimeout).size(), 1u) << "the dialog did not show";
  if (GetParam() == kCloseBox) {
    ASSERT_TRUE(SendCloseRequest(windows[0]));
  } else if (GetParam() == kAltF4) {
    SendKey(windows[0], "alt+F4");
  } else {
    program->Signal(GetParam());
  }
  EXPECT_EQ(program->WaitForExit(kExitTimeout), 2);
  EXPECT_TRUE(m_temp.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EndingDuringADialog, ::testing::Values(kCloseBox, kAltF4, SIGTERM), [](const auto& info) {
      return std::string(info.param == kCloseBox ? "CloseBox" : info.param == kAltF4 ? "AltF4" : "SIGTERM");
    });

}  // namespace
}  // namespace corvane_test
