// corvane.exe carries the program's own resources for the system to see:
// every string in each of the eight languages as the program shows it,
// dialog 129 with its title, the icon group in English, the bitmap, the
// version block and the manifest, as the system's resource loader reads
// them from the file.

#include <gtest/gtest.h>

#include "resources/dialog_template.h"
#include "resources/language.h"
#include "resources/resource_ids.h"
#include "resources/strings.h"
#include "resources/version_info.h"
#include "tests/tools/program_resources_windows.h"

namespace corvane_test {
namespace {

// The Program... helpers look resources up in one module that OpenProgram() loads, so it is opened
// once here, before the first test of the suite runs.
class ProgramResources : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(OpenProgram(CORVANE_EXE)) << CORVANE_EXE; }
};

#define CORVANE_ID_OF(name, id, placeholders) id,
// The list macro applies CORVANE_ID_OF to each string, which keeps the ID and a comma and drops
// the name and placeholders. A string added to that list is therefore tested with no change here.
constexpr UINT kStringIds[] = {CORVANE_STRING_IDS(CORVANE_ID_OF)};
#undef CORVANE_ID_OF

TEST_F(ProgramResources, EveryStringOfEveryLanguageIsTheProgramsOwn) {
  for (const LANGID language : res::kLanguages) {
    for (const UINT id : kStringIds) {
      const std::wstring expected = res::LoadString(id, language);
      // ProgramString() gives no value for a missing or empty string, so "(none)" appears in the
      // failure message instead of a blank.
      EXPECT_EQ(ProgramString(id, language).value_or(L"(none)"), expected)
          << "string " << id << ", language " << language;
    }
  }
}

TEST_F(ProgramResources, DialogTemplateOfEveryLanguageWithItsTitle) {
  for (const LANGID language : res::kLanguages) {
    const std::optional<DialogTemplate> expected = res::LoadDialogTemplate(res::kIddMainDialog, language);
    // Both optionals are dereferenced below, so a missing template has to end the test here.
    ASSERT_TRUE(expected);
    const std::optional<ProgramDialog> dialog = ProgramDialogOf(res::kIddMainDialog, language);
    ASSERT_TRUE(dialog) << language;
    EXPECT_EQ(dialog->style, expected->style);
    EXPECT_EQ(dialog->cx, expected->cx);
    EXPECT_EQ(dialog->cy, expected->cy);
    EXPECT_EQ(dialog->title, expected->title);
    // ProgramDialogOf() reads the number of controls from the template's header, so the count is
    // what is compared.
    EXPECT_EQ(dialog->items, static_cast<int>(expected->items.size()));
    EXPECT_TRUE(ProgramHasBitmap(res::kIdbInstallBadge, language)) << language;
  }
}

TEST_F(ProgramResources, IconInEnglishOnlyVersionBlockAndManifest) {
  // Width and bits per pixel of each image, in the order the group stores them; the same images in
  // another order would fail.
  const std::vector<std::pair<int, int>> expected = {{16, 8}, {16, 32}, {24, 8}, {24, 32},
                                                     {32, 8}, {32, 24}, {48, 8}, {48, 32}};
  EXPECT_EQ(ProgramIconGroup(res::kIdiMainIcon, res::kLangEnglish), expected);
  EXPECT_TRUE(ProgramIconGroup(res::kIdiMainIcon, res::kLangGerman).empty());
  EXPECT_TRUE(ProgramHasManifest());

  const std::optional<ProgramVersion> version = ProgramVersionOf(CORVANE_EXE);
  ASSERT_TRUE(version);
  const res::VersionInfo& info = res::GetVersionInfo();
  EXPECT_EQ(version->fileVersionMs, (DWORD{info.fileVersion[0]} << 16) | info.fileVersion[1]);
  EXPECT_EQ(version->fileVersionLs, (DWORD{info.fileVersion[2]} << 16) | info.fileVersion[3]);
  EXPECT_EQ(version->fileType, info.fileType);
  EXPECT_EQ(version->productName, std::wstring(res::FindVersionString(L"ProductName")->value));
  EXPECT_EQ(version->companyName, std::wstring(res::FindVersionString(L"CompanyName")->value));
}

}  // namespace
}  // namespace corvane_test
