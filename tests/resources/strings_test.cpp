// The string tables against the texts written out in expected_strings.h:
// every ID in every language, character for character.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "expected_strings.h"
#include "platform/os/text.h"
#include "resources/language.h"
#include "resources/resource_ids.h"
#include "resources/strings.h"

namespace {

using resources_test::ExpectedString;
using resources_test::kExpectedStrings;

// The parameter is one expected string, so each pair of language and ID runs and fails as a test
// of its own.
class StringTableTest : public testing::TestWithParam<ExpectedString> {};

TEST_P(StringTableTest, TextIsExactlyTheProgramsOwn) {
  const ExpectedString& expected = GetParam();
  // Compared as UTF-8 bytes, so that a look-alike character fails too.
  EXPECT_EQ(os::ToUtf8(res::LoadString(expected.id, expected.language)), expected.utf8);
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, StringTableTest, testing::ValuesIn(kExpectedStrings),
                         [](const testing::TestParamInfo<ExpectedString>& info) {
                           // The name joins both numbers, such as "1031_128". GoogleTest requires
                           // unique names within a suite, so a pair listed twice in the table
                           // would be rejected.
                           return std::to_string(info.param.language) + "_" + std::to_string(info.param.id);
                         });

TEST(StringTable, ExpectationsCoverEveryLanguageAndId) {
  // Guards the table above: a language or ID missing from it would go untested.
  std::set<std::pair<WORD, UINT>> covered;
  // The set drops repeated pairs, so its size below counts distinct ones.
  for (const ExpectedString& entry : kExpectedStrings) covered.emplace(entry.language, entry.id);
  for (LANGID language : res::kLanguages) {
    for (UINT id = 128; id <= 136; ++id) EXPECT_TRUE(covered.count({language, id})) << language << " " << id;
  }
  // The IDs 128 to 136 are nine for each language. As the loop has found all of these pairs, an
  // equal count also proves that the table holds no pair beyond them.
  EXPECT_EQ(covered.size(), res::kLanguages.size() * 9);
}

TEST(StringTable, MissingStringsAreEmpty) {
  for (LANGID language : res::kLanguages) {
    // 127 and 137 lie directly outside the used range, and the last value is the largest UINT. An
    // unknown ID gives an empty string, not a failure.
    for (UINT id : {0u, 1u, 127u, 137u, 143u, 144u, 200u, 0xFFFFu, 0xFFFFFFFFu}) {
      EXPECT_EQ(res::LoadString(id, language), L"") << language << " " << id;
    }
  }
}

TEST(StringTable, LanguageWithoutTableReadsEnglish) {
  // An explicit 0 also reads the English table here, like a language number that has none.
  for (LANGID language : {LANGID{0}, LANGID{1049}, LANGID{2057}, LANGID{1028}, LANGID{0xFFFF}}) {
    for (UINT id = 128; id <= 136; ++id) {
      EXPECT_EQ(res::LoadString(id, language), res::LoadString(id, res::kLangEnglish)) << language << " " << id;
    }
  }
}

TEST(StringTable, PluginQuestionHasOneEmptyLineBetweenItsSentences) {
  for (LANGID language : res::kLanguages) {
    const std::wstring text = res::LoadString(res::kIdsFlashRequired, language);
    const std::size_t gap = text.find(L"\n\n");
    // A missing gap has to end the test, because the position is used as an index below.
    ASSERT_NE(gap, std::wstring::npos) << language;
    EXPECT_NE(text[gap + 2], L'\n') << language;
    // Together the checks allow exactly two line breaks, side by side: none directly after the
    // pair, none later, and, by the last check, none before it.
    EXPECT_EQ(text.find(L'\n', gap + 2), std::wstring::npos) << language;
    EXPECT_EQ(text.find(L'\n'), gap) << language;
  }
}

TEST(StringTable, LoadStringUsesTheThreadLanguage) {
  res::SetThreadUILanguage(res::kLangKorean);
  // The expected text is looked up by plain numbers, so a changed constant for the language or the
  // string would show as well.
  EXPECT_EQ(res::LoadString(res::kIdsCannotReadSettings), resources_test::ExpectedText(1042, 134));
  res::SetThreadUILanguage(res::kLangFrench);
  EXPECT_EQ(res::LoadString(res::kIdsCannotReadSettings), resources_test::ExpectedText(1036, 134));
  res::SetThreadUILanguage(0);
}

}  // namespace
