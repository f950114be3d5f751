// The message procedure against the recording window system: what it shows,
// in which order, owned by which window, and what it hands back.

#include <gtest/gtest.h>

#include <string>

#include "expected_strings.h"
#include "resources/format.h"
#include "resources/language.h"
#include "resources/message_box.h"
#include "resources/resource_ids.h"
#include "window_system_double.h"

namespace {

using resources_test::ExpectedText;
using resources_test::FakeWindow;
using resources_test::WindowCall;
using resources_test::WindowSystem;

class MessageBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    // The recorder is shared by the whole binary, so calls, active window and results left by an
    // earlier test have to go.
    WindowSystem() = {};
    WindowSystem().activeWindow = FakeWindow(9);  // something else is active before the box
  }
  void TearDown() override { res::SetThreadUILanguage(0); }

  const HWND m_hMainWindow = FakeWindow(1);

  // The text of message `id` with its one placeholder replaced by `value`.
  static std::wstring Expected(LANGID language, UINT id, const std::wstring& value) {
    std::wstring text = ExpectedText(language, id);
    // Both kinds of placeholder, %s and %i, are two characters long. The search runs once, before
    // the replacement, so a '%' inside the value stays as it is; a text without a placeholder is
    // returned unchanged.
    const std::size_t at = text.find(L'%');
    if (at != std::wstring::npos) text.replace(at, 2, value);
    return text;
  }

  // The one box shown; fails the test unless the calls were: show the main
  // window, ask for the active window, show the box owned by it.
  static WindowCall TheBox() {
    const auto& calls = WindowSystem().calls;
    EXPECT_EQ(calls.size(), 3u);
    // ASSERT_EQ cannot be used in a function that returns a value, so the count is checked again
    // to keep the indexing below in range.
    if (calls.size() != 3) return {};
    EXPECT_EQ(calls[0].kind, WindowCall::kShowWindow);
    EXPECT_EQ(calls[0].command, SW_SHOWNORMAL);
    EXPECT_EQ(calls[1].kind, WindowCall::kGetActiveWindow);
    EXPECT_EQ(calls[2].kind, WindowCall::kMessageBox);
    EXPECT_EQ(calls[2].window, calls[1].window) << "the owner is the active window at the moment of the call";
    EXPECT_EQ(calls[2].caption, L"Corvane");
    return calls[2];
  }
};

TEST_F(MessageBoxTest, EveryFailureOfTheLoadingSequence) {
  const std::wstring dir = L"/tmp/ZQ20240101120000123MB/";
  struct Case {
    const char* what;
    UINT style;
    UINT id;
    // Only a view of an array. Initialising the cases in place keeps those arrays alive as long as
    // the cases themselves; an assignment from a temporary list would not.
    std::initializer_list<res::FormatArg> args;
    // What the argument has to look like in the text: the number 7 becomes "7", and a string goes
    // in unchanged, quotes included.
    std::wstring value;
  };
  const Case cases[] = {
      {"version too new", res::kErrorBoxStyle, res::kIdsNeedsUpdate, {L"3"}, L"3"},
      {"directory not created", res::kErrorBoxStyle, res::kIdsCannotCreateDirectory, {dir}, dir},
      {"package not opened", res::kErrorBoxStyle, res::kIdsCannotOpenPackage, {L"\"a b.mvk\""}, L"\"a b.mvk\""},
      {"entries not extracted", res::kErrorBoxStyle, res::kIdsCannotExtract, {dir}, dir},
      {"settings not read", res::kErrorBoxStyle, res::kIdsCannotReadSettings, {}, L""},
      {"plugin missing", res::kQuestionBoxStyle, res::kIdsFlashRequired, {7}, L"7"},
  };
  for (LANGID language : res::kLanguages) {
    res::SetThreadUILanguage(language);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " in " + std::to_string(language));
      // TheBox expects exactly three calls, so those of the previous case have to be dropped.
      WindowSystem().calls.clear();
      res::ShowMessage(m_hMainWindow, c.style, c.id, c.args);
      EXPECT_EQ(WindowSystem().calls[0].window, m_hMainWindow);
      const WindowCall box = TheBox();
      EXPECT_EQ(box.window, m_hMainWindow) << "showing the main window made it the owner";
      EXPECT_EQ(box.style, c.style);
      EXPECT_EQ(box.text, Expected(language, c.id, c.value));
    }
  }
}

TEST_F(MessageBoxTest, OwnerIsWhateverWindowIsActive) {
  // Showing the main window now leaves window 9 active, which tells an owner taken from
  // GetActiveWindow apart from one that is simply the window passed in.
  WindowSystem().activationHeldElsewhere = true;
  res::ShowMessage(m_hMainWindow, res::kErrorBoxStyle, res::kIdsCannotReadSettings);
  EXPECT_EQ(TheBox().window, FakeWindow(9));
}

TEST_F(MessageBoxTest, ResultIsHandedBack) {
  // Zero is what MessageBoxW returns on failure, and it has to reach the caller like a button
  // does.
  for (int result : {IDOK, IDCANCEL, 0}) {
    WindowSystem().messageBoxResult = result;
    EXPECT_EQ(res::ShowMessage(m_hMainWindow, res::kQuestionBoxStyle, res::kIdsFlashRequired, {6}), result);
  }
}

TEST_F(MessageBoxTest, ExtractionSuffixFollowsTheTextInEveryLanguage) {
  const std::wstring dir = L"/tmp/ZQ20240101120000123MB/";
  for (LANGID language : res::kLanguages) {
    res::SetThreadUILanguage(language);
    // Zero and -1 are included because neither may be taken for "no index": both still add a
    // suffix, written as a signed decimal.
    for (int index : {0, 4, -1, 2147483647}) {
      WindowSystem().calls.clear();
      res::ShowMessage(m_hMainWindow, res::kErrorBoxStyle, res::kIdsCannotExtract, {dir}, index);
      EXPECT_EQ(TheBox().text,
                Expected(language, res::kIdsCannotExtract, dir) + L" (i=" + std::to_wstring(index) + L")")
          << language;
    }
  }
}

TEST_F(MessageBoxTest, SuffixIsNotCutWithTheFormattedText) {
  res::SetThreadUILanguage(res::kLangEnglish);
  // Longer than the limit by itself, so the formatted text is cut in every case.
  const std::wstring dir(2000, L'd');
  const std::wstring text = res::MessageText(res::kIdsCannotExtract, {dir}, 12);
  // The suffix " (i=12)" has 7 characters and is added after the cut, so the result is 1023 + 7 =
  // 1030 characters long.
  EXPECT_EQ(text.size(), res::kMaxFormattedLength + 7);
  EXPECT_EQ(text.substr(0, res::kMaxFormattedLength), Expected(1033, res::kIdsCannotExtract, dir).substr(0, 1023));
  EXPECT_EQ(text.substr(res::kMaxFormattedLength), L" (i=12)");
}

}  // namespace
