// Dialog template 129 and the version block as the platform layer reads them.

#include <gtest/gtest.h>

#include "resources/dialog_template.h"
#include "resources/language.h"
#include "resources/resource_ids.h"
#include "resources/version_info.h"

namespace {

// The expected values do not depend on the language: each one must yield the same layout, title
// and font.
TEST(DialogTemplate, MainDialogInEveryLanguage) {
  for (LANGID language : res::kLanguages) {
    SCOPED_TRACE(language);
    const auto dialog = res::LoadDialogTemplate(res::kIddMainDialog, language);
    // Fatal, since the optional is dereferenced from here on.
    ASSERT_TRUE(dialog.has_value());
    // WS_OVERLAPPEDWINDOW (0x00CF0000) with DS_SETFONT (0x40), which says that the template
    // carries the font checked below.
    EXPECT_EQ(dialog->style, 0x00CF0040u);
    EXPECT_EQ(dialog->exStyle, 0u);
    EXPECT_EQ(dialog->helpId, 0u);
    // The inner parentheses keep the preprocessor from splitting the macro arguments at the commas
    // inside the braces.
    EXPECT_EQ((std::array{dialog->x, dialog->y, dialog->cx, dialog->cy}), (std::array<short, 4>{0, 0, 282, 90}));
    EXPECT_EQ(dialog->title, L"Corvane");
    EXPECT_EQ(dialog->pointSize, 8);
    EXPECT_EQ(dialog->weight, 0);
    EXPECT_FALSE(dialog->italic);
    EXPECT_EQ(dialog->charset, 1);
    EXPECT_EQ(dialog->typeface, L"MS Sans Serif");

    ASSERT_EQ(dialog->items.size(), 2u);
    const DialogItemTemplate& text = dialog->items[0];
    EXPECT_EQ(text.id, 1002u);
    EXPECT_EQ(text.classOrdinal, kDialogClassStatic);
    EXPECT_EQ(text.text, L"...");
    EXPECT_EQ(text.textOrdinal, std::nullopt);
    // WS_CHILD, WS_GROUP and SS_CENTER.
    EXPECT_EQ(text.style, 0x40020001u);
    EXPECT_EQ(text.exStyle, 0u);
    EXPECT_EQ(text.helpId, 0u);
    EXPECT_EQ((std::array{text.x, text.y, text.cx, text.cy}), (std::array<short, 4>{7, 18, 268, 24}));

    const DialogItemTemplate& badge = dialog->items[1];
    EXPECT_EQ(badge.id, 1003u);
    EXPECT_EQ(badge.classOrdinal, kDialogClassStatic);
    // A control's title is either a text or an ordinal. With SS_BITMAP (0x0E) in the style, the
    // ordinal names the bitmap resource to show.
    EXPECT_EQ(badge.textOrdinal, std::optional<WORD>(203));
    EXPECT_EQ(badge.style, 0x4000000Eu);
    EXPECT_EQ(badge.exStyle, 0x20u);
    EXPECT_EQ(badge.helpId, 0u);
    // The right edge is 216 + 59 = 275, the same as the text's 7 + 268, which leaves 7 units to
    // the dialog's 282. Below, 64 + 19 = 83 leaves 7 of 90.
    EXPECT_EQ((std::array{badge.x, badge.y, badge.cx, badge.cy}), (std::array<short, 4>{216, 64, 59, 19}));
  }
}

TEST(DialogTemplate, NoVisibleOrChildStyleOnTheMainWindow) {
  // Created invisible and top-level: WS_VISIBLE, WS_POPUP and WS_CHILD are off,
  // and both controls start hidden.
  const auto dialog = res::LoadDialogTemplate(res::kIddMainDialog);
  ASSERT_TRUE(dialog.has_value());
  // The mask joins WS_POPUP (0x80000000), WS_CHILD (0x40000000) and WS_VISIBLE (0x10000000).
  EXPECT_EQ(dialog->style & 0xD0000000u, 0u);
  // Only WS_VISIBLE is tested here, because controls do carry WS_CHILD.
  for (const DialogItemTemplate& control : dialog->items) EXPECT_EQ(control.style & 0x10000000u, 0u);
}

TEST(DialogTemplate, OtherIdsHaveNoTemplate) {
  // 128 and 130 are the direct neighbours of the one valid id, so a lookup that is off by one
  // shows up.
  for (UINT id : {0u, 128u, 130u, 200u}) EXPECT_FALSE(res::LoadDialogTemplate(id, res::kLangEnglish)) << id;
}

TEST(VersionInfo, FixedPart) {
  const res::VersionInfo& info = res::GetVersionInfo();
  EXPECT_EQ(info.fileVersion, (std::array<WORD, 4>{2, 1, 1, 0}));
  EXPECT_EQ(info.productVersion, (std::array<WORD, 4>{2, 1, 1, 0}));
  EXPECT_EQ(info.fileFlagsMask, 0x3Fu);
  EXPECT_EQ(info.fileFlags, 0u);
  EXPECT_EQ(info.fileOs, 0x4u);
  EXPECT_EQ(info.fileType, 2u);
  EXPECT_EQ(info.fileSubtype, 0u);
  EXPECT_EQ(info.fileDate, 0u);
  // The key spells the translation pair in hexadecimal: 0409 is the language, 04b0 is code page
  // 1200. The three values must change together.
  EXPECT_EQ(info.stringTableKey, L"040904b0");
  EXPECT_EQ(info.translationLanguage, 0x0409);
  EXPECT_EQ(info.translationCodePage, 1200);
}

TEST(VersionInfo, StringTableInItsOrder) {
  // Compared by position, so the order is part of the expectation, and entries with an empty value
  // must still be present.
  const std::pair<std::wstring_view, std::wstring_view> expected[] = {
      {L"Comments", L""},
      {L"CompanyName", L"Ostrelle"},
      {L"FileDescription", L"Corvane"},
      {L"FileVersion", L"2, 1, 1, 0"},
      {L"InternalName", L"Corvane"},
      {L"LegalTrademarks", L""},
      {L"OriginalFilename", L"Corvane.exe"},
      {L"PrivateBuild", L""},
      {L"ProductName", L"Corvane"},
      {L"ProductVersion", L"2, 1, 1, 0"},
      {L"SpecialBuild", L""},
  };
  const auto strings = res::GetVersionInfo().strings;
  ASSERT_EQ(strings.size(), std::size(expected));
  for (std::size_t i = 0; i < strings.size(); ++i) {
    EXPECT_EQ(strings[i].name, expected[i].first);
    EXPECT_EQ(strings[i].value, expected[i].second) << i;
  }
  // A string that exists but is empty gives a pointer to an entry; only an unknown name gives
  // null. Names are matched with their case, as the last check shows.
  ASSERT_NE(res::FindVersionString(L"LegalTrademarks"), nullptr);
  EXPECT_EQ(res::FindVersionString(L"LegalTrademarks")->value, L"");
  EXPECT_EQ(res::FindVersionString(L"companyname"), nullptr);
}

}  // namespace
