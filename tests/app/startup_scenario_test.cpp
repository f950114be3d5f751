// The program from its command line to its exit code: command lines that
// name no package, the tail taken whole as the path, the user's ways of
// ending a run, and the language of the messages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_control.h"
#include "platform/headless/headless_flash.h"
#include "platform/os/text.h"
#include "tests/app/scenario.h"
#include "tests/common/case_name.h"

namespace corvane_test {
namespace {

// Compares the start of the text only, since the path follows it, and in English, so it suits just
// the runs with the scenario's default locale.
bool SawOpenFailure(const ScenarioResult& r) {
  for (const BoxSeen& seen : r.boxes) {
    if (seen.box.text.starts_with(L"Cannot open the mvk file")) return true;
  }
  return false;
}

// Googletest builds a new fixture object for each test, so each one starts with its own folders,
// and the leftover checks run after the test body when the scenario is destroyed.
class StartupTest : public ::testing::Test {
 protected:
  Scenario m_scenario;
};

// ---------------------------------------------------------------------------
// Command lines without a package.

class NoPackage : public StartupTest, public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(NoPackage, EndsWithZeroWithoutAWindowOrAMessage) {
  const ScenarioResult r = m_scenario.Run(GetParam());
  // exitCode starts as -1 in ScenarioResult, so a 0 here was really returned by the program.
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(r.WindowEverCreated());
  EXPECT_TRUE(r.boxes.empty());
  EXPECT_EQ(r.windowsLeft, 0u);
  EXPECT_TRUE(r.extractDir.empty());
}

// Every character in these words is a blank or a control character, \x01 included, so joining them
// still names no package.
INSTANTIATE_TEST_SUITE_P(CommandLines, NoPackage,
                         ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{""},
                                           std::vector<std::string>{" "}, std::vector<std::string>{"", ""},
                                           std::vector<std::string>{"\t", " \n\x01"}));

// ---------------------------------------------------------------------------
// The tail is the path: quotation marks, blanks and further arguments stay.

TEST_F(StartupTest, AQuotedPathIsOpenedWithItsQuotationMarksAndFails) {
  // The package exists under its plain path, so the failure can come only from the quotation marks
  // that are passed as part of the argument.
  const std::string package = m_scenario.File("quoted.mvk").string();
  WritePackage(package, ContentFiles());
  const ScenarioResult r = m_scenario.Run({"\"" + package + "\""});

  ASSERT_EQ(r.boxes.size(), 1u);
  const headless::MessageBoxRecord& box = r.boxes[0].box;
  EXPECT_EQ(box.text, L"Cannot open the mvk file \"" + Wide(package) + L"\"");
  EXPECT_EQ(box.caption, L"Corvane");
  EXPECT_EQ(box.style, 0x10u);
  EXPECT_TRUE(r.boxes[0].mainWindowShown);  // shown first, so it owns the box
  EXPECT_NE(box.owner, nullptr);
  EXPECT_EQ(box.cursor, headless::CursorKind::kWait);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.windowDestroyed);
  EXPECT_EQ(r.windowsLeft, 0u);
  EXPECT_TRUE(r.extractDir.empty());  // nothing was named, nothing made
  EXPECT_EQ(headless::CurrentCursor(), headless::CursorKind::kArrow);
}

struct TailCase {
  const char* name;
  std::vector<std::string> words;  // "@" stands for the folder of the package "my package.mvk"
  bool opens;
  const char* shownPath;  // the path in message 131 when it does not open
};

class CommandLineTails : public StartupTest, public ::testing::WithParamInterface<TailCase> {};

TEST_P(CommandLineTails, TheWholeTailIsThePackagePath) {
  const std::string folder = m_scenario.File("").string();
  WritePackage(m_scenario.File("my package.mvk"), ContentFiles());
  std::vector<std::string> words;
  for (std::string word : GetParam().words) {
    if (const auto at = word.find('@'); at != std::string::npos) word.replace(at, 1, folder);
    words.push_back(word);
  }
  const ScenarioResult r = m_scenario.Run(words);

  // The tail keeps its trailing blanks everywhere; the Windows file system
  // then drops them from the name, as it drops them from every name.
  const bool opens = GetParam().opens || (!kPosix && GetParam().words.back().ends_with(' '));
  if (opens) {
    EXPECT_FALSE(SawOpenFailure(r));
    EXPECT_TRUE(r.extractDirCreated);
    EXPECT_EQ(r.ExtractedAtFirstSight(), (std::vector<std::string>{"PXSettings.xml", "index.html"}));
  } else {
    ASSERT_FALSE(r.boxes.empty());
    std::string shown = GetParam().shownPath;
    shown.replace(shown.find('@'), 1, folder);
    EXPECT_EQ(r.boxes[0].box.text, L"Cannot open the mvk file " + Wide(shown));
    EXPECT_EQ(r.exitCode, 0);
  }
  EXPECT_FALSE(r.extractDirLeft);
  EXPECT_EQ(r.windowsLeft, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CommandLineTails,
    ::testing::Values(TailCase{"OneWordWithABlank", {"@my package.mvk"}, true, ""},
                      TailCase{"TwoWordsJoinedByOneBlank", {"@my", "package.mvk"}, true, ""},
                      TailCase{"LeadingBlanksAreSkipped", {" \t@my", "package.mvk"}, true, ""},
                      TailCase{"AnEmptyWordMakesTwoBlanks", {"@my", "", "package.mvk"}, false, "@my  package.mvk"},
                      TailCase{"ASecondArgumentJoinsThePath", {"@my package.mvk", "-x"}, false, "@my package.mvk -x"},
                      TailCase{"TrailingBlanksStay", {"@my package.mvk "}, false, "@my package.mvk "}),
    corvane_test::CaseName{});

// ---------------------------------------------------------------------------
// The user ends a run: OK gives 1, Cancel 2, and the directory goes.

struct EndCase {
  const char* name;
  headless::ActionKind action;
  int exitCode;
};

class UserEndsTheRun : public StartupTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(UserEndsTheRun, WithTheCommandOfTheWayItWasClosed) {
  // ContentFiles asks for Flash 6, so version 9 satisfies it and no message gets between the
  // content and the user's action. The actions are queued before Run because Run does not return
  // until the program has ended.
  const headless::ScopedFlash flash(headless::MakeFlashVersion(9, 0));
  WritePackage(m_scenario.File("content.mvk"), ContentFiles());
  // Once loaded, the content shows the window; the user then acts on it.
  headless::QueueUserAction(headless::Call([] {
    for (HWND window : headless::TopLevelWindows()) {
      if (!IsWindowVisible(window)) ShowWindow(window, SW_SHOWNORMAL);
    }
  }));
  headless::QueueUserAction(headless::Act(GetParam().action));
  const ScenarioResult r = m_scenario.Run({m_scenario.File("content.mvk").string()});

  EXPECT_EQ(r.exitCode, GetParam().exitCode);
  // A stall would make AtStall post WM_CLOSE, which also ends with 2, so this check proves that
  // the queued action ended the run.
  EXPECT_FALSE(r.stalled);
  EXPECT_TRUE(r.boxes.empty());
  EXPECT_TRUE(r.windowDestroyed);
  EXPECT_EQ(r.windowsLeft, 0u);
  EXPECT_TRUE(r.extractDirCreated);
  EXPECT_FALSE(r.extractDirLeft);
}

INSTANTIATE_TEST_SUITE_P(Actions, UserEndsTheRun,
                         ::testing::Values(EndCase{"Enter", headless::ActionKind::kPressEnter, 1},
                                           EndCase{"Escape", headless::ActionKind::kPressEscape, 2},
                                           EndCase{"CloseBox", headless::ActionKind::kClickClose, 2},
                                           EndCase{"AltF4", headless::ActionKind::kAltF4, 2}),
                         corvane_test::CaseName{});

// If the key still reached the main window as OK, the code would be 1, as in UserEndsTheRun.
TEST_F(StartupTest, AFailureShowsOneMessageAndEndsWithZeroEvenWhenTheUserPressesKeys) {
  headless::QueueUserAction(headless::Act(headless::ActionKind::kPressEnter));
  const ScenarioResult r = m_scenario.Run({m_scenario.File("missing.mvk").string()});
  EXPECT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.exitCode, 0);  // the quit message was waiting before the key
}

class StartCommands : public StartupTest, public ::testing::WithParamInterface<int> {};

// Passing a show command makes Run call wWinMain directly, since the other route has no way to
// hand one over.
TEST_P(StartCommands, DoNotDecideTheMainWindowsState) {
  // The window is hidden until the message, then shown normally, whatever
  // the process was asked for.
  const ScenarioResult r = m_scenario.Run({m_scenario.File("missing.mvk").string()}, GetParam());
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_TRUE(r.boxes[0].mainWindowShown);
  ASSERT_FALSE(r.windowStates.empty());
  // The first recorded state must be hidden while the box finds the window shown, so it became
  // visible between the two.
  EXPECT_FALSE(r.windowStates.front().visible);
  for (const headless::WindowState& state : r.windowStates) {
    EXPECT_FALSE(state.minimized);
    EXPECT_FALSE(state.maximized);
  }
}

// SW_HIDE would leave the window hidden if it were obeyed, and the minimized and maximized
// commands would set the flags that the test expects to be false.
INSTANTIATE_TEST_SUITE_P(Commands, StartCommands,
                         ::testing::Values(SW_HIDE, SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED,
                                           SW_SHOWMINNOACTIVE));

// ---------------------------------------------------------------------------
// The language of the messages follows the locale environment.

struct LanguageCase {
  const char* name;
  const char* language;
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  const wchar_t* cannotOpen;  // message 131 with its path as {}
};

class MessageLanguage : public StartupTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(MessageLanguage, MessagesAreInTheUsersLanguageWithTheCaptionUnchanged) {
  const LanguageCase& c = GetParam();
  // Also clears the "en" that the constructor put in LANGUAGE, which would otherwise win over LANG
  // in the rows that set only LANG.
  m_scenario.SetLocale(c.language, c.lcAll, c.lcMessages, c.lang);
  const std::string missing = m_scenario.File("nicht da.mvk").string();
  const ScenarioResult r = m_scenario.Run({missing});
  ASSERT_EQ(r.boxes.size(), 1u);
  std::wstring expected = c.cannotOpen;
  // The place of {} differs by language: it comes last in English, within the sentence in German
  // and first in Japanese.
  expected.replace(expected.find(L"{}"), 2, Wide(missing));
  EXPECT_EQ(r.boxes[0].box.text, expected);
  EXPECT_EQ(r.boxes[0].box.caption, L"Corvane");
  // The dialog's title is the product name in every language.
  EXPECT_EQ(r.windowStates.front().text, L"Corvane");
}

INSTANTIATE_TEST_SUITE_P(
    Languages, MessageLanguage,
    ::testing::Values(LanguageCase{"English", "en", nullptr, nullptr, nullptr, L"Cannot open the mvk file {}"},
                      LanguageCase{"GermanByLanguage", "de", nullptr, nullptr, nullptr,
                                   L"Die mvk Datei {} kann nicht ge\u00f6ffnet werden."},
                      LanguageCase{"GermanByLang", nullptr, nullptr, nullptr, "de_DE.UTF-8",
                                   L"Die mvk Datei {} kann nicht ge\u00f6ffnet werden."},
                      LanguageCase{"JapaneseByLang", nullptr, nullptr, nullptr, "ja_JP.UTF-8",
                                   L"{} mvk\u30d5\u30a1\u30a4\u30eb\u3092\u958b\u3051\u307e\u305b\u3093\u3002"},
                      LanguageCase{"JapaneseFirstInTheList", "ja:de", nullptr, nullptr, "de_DE.UTF-8",
                                   L"{} mvk\u30d5\u30a1\u30a4\u30eb\u3092\u958b\u3051\u307e\u305b\u3093\u3002"},
                      LanguageCase{"UntranslatedLanguagesArePassedOver", "pt_BR:de", nullptr, nullptr, nullptr,
                                   L"Die mvk Datei {} kann nicht ge\u00f6ffnet werden."},
                      LanguageCase{"NoneOfOursGivesEnglish", nullptr, "C", nullptr, "pt_BR.UTF-8",
                                   L"Cannot open the mvk file {}"}),
    corvane_test::CaseName{});

}  // namespace
}  // namespace corvane_test
