// The desktop entry, the MIME package and the AppStream component as they
// are installed: each passes the desktop's own validator, names icons that
// are installed, and has its texts in every language of the program's
// string tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "resources/language.h"
#include "tests/common/case_name.h"
#include "tests/common/child_program.h"
#include "tests/common/temp_dir.h"
#include "tests/install/installed_tree.h"

namespace corvane_test {
namespace {

namespace fs = std::filesystem;

const std::string kId = kAppId;

fs::path DesktopEntry() { return InstalledData() / "applications" / (kId + ".desktop"); }
fs::path MimePackage() { return InstalledData() / "mime" / "packages" / (kId + ".xml"); }
fs::path Metainfo() { return InstalledData() / "metainfo" / (kId + ".metainfo.xml"); }

// The desktop's code of each language of the string tables but English,
// whose texts are the untranslated ones.
struct DesktopLanguage {
  LANGID language;
  const char* code;
};
constexpr DesktopLanguage kDesktopLanguages[] = {
    {res::kLangGerman, "de"},   {res::kLangSpanish, "es"}, {res::kLangFrench, "fr"},     {res::kLangItalian, "it"},
    {res::kLangJapanese, "ja"}, {res::kLangKorean, "ko"},  {res::kLangChinese, "zh_CN"},
};

// The rest of the first line that starts with `prefix`, up to `end` (the
// line's end when empty); nothing when no line starts so.
std::optional<std::string> ValueAfter(const std::string& text, const std::string& prefix, const std::string& end) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line.compare(start, prefix.size(), prefix) != 0) continue;
    std::string value = line.substr(start + prefix.size());
    if (!end.empty()) value = value.substr(0, value.find(end));
    return value;
  }
  return std::nullopt;
}

TEST(DesktopEntry, PassesDesktopFileValidate) {
  const ToolResult result = RunTool("desktop-file-validate", {DesktopEntry().string()});
  ASSERT_NE(result.nExitCode, -1) << "desktop-file-validate is missing (desktop-file-utils)";
  EXPECT_EQ(result.nExitCode, 0);
  EXPECT_EQ(result.strOut + result.strErr, "");  // warnings and hints too
}

TEST(Metainfo, PassesAppstreamValidation) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"validate", "--no-net", Metainfo().string()},
        std::vector<std::string>{"validate-tree", "--no-net", fs::path(CORVANE_STAGE).string()}}) {
    const ToolResult result = RunTool("appstreamcli", args);
    ASSERT_NE(result.nExitCode, -1) << "appstreamcli is missing (appstream)";
    EXPECT_EQ(result.nExitCode, 0) << args[0] << ":\n" << result.strOut << result.strErr;
    EXPECT_EQ(result.strOut.find("W: "), std::string::npos) << result.strOut;
  }
}

// The icons that the entry and the MIME type name are there at every size
// that the program's icon is.
TEST(DesktopEntry, NamesIconsThatAreInstalled) {
  const std::string entry = ReadFileBytes(DesktopEntry());
  const std::optional<std::string> icon = ValueAfter(entry, "Icon=", "");
  ASSERT_TRUE(icon);
  const fs::path hicolor = InstalledData() / "icons" / "hicolor";
  EXPECT_TRUE(fs::exists(hicolor / "scalable" / "apps" / (*icon + ".svg")));
  int sizes = 0;
  for (const fs::directory_entry& size : fs::directory_iterator(hicolor)) {
    if (size.path().filename() == "scalable" || !size.is_directory()) continue;
    ++sizes;
    EXPECT_TRUE(fs::exists(size.path() / "apps" / (*icon + ".png"))) << size.path();
    EXPECT_TRUE(fs::exists(size.path() / "mimetypes" / "application-x-mvk.png")) << size.path();
  }
  EXPECT_GE(sizes, 8);
}

struct LocalizedText {
  const char* name;
  fs::path (*file)();
  const char* english;    // how the untranslated text's line starts
  const char* localized;  // the same for a language: %s stands for its code
  const char* end;        // what ends the text on its line; empty: the line's end
};

void PrintTo(const LocalizedText& text, std::ostream* out) { *out << text.english; }

class LocalizedTextTest : public ::testing::TestWithParam<LocalizedText> {};

// Every text exists in each language of the string tables, translated: a
// language added to the tables needs its desktop texts too.
TEST_P(LocalizedTextTest, ExistsInEveryLanguageOfTheStringTables) {
  const LocalizedText& text = GetParam();
  const std::string content = ReadFileBytes(text.file());
  const std::optional<std::string> english = ValueAfter(content, text.english, text.end);
  ASSERT_TRUE(english && !english->empty()) << text.english;
  for (LANGID language : res::kLanguages) {
    if (language == res::kLangEnglish) continue;
    const auto* found = std::find_if(std::begin(kDesktopLanguages), std::end(kDesktopLanguages),
                                     [&](const DesktopLanguage& known) { return known.language == language; });
    ASSERT_NE(found, std::end(kDesktopLanguages)) << "language " << language << " has no desktop code here";
    std::string prefix = text.localized;
    prefix.replace(prefix.find("%s"), 2, found->code);
    const std::optional<std::string> translated = ValueAfter(content, prefix, text.end);
    ASSERT_TRUE(translated) << prefix;
    EXPECT_FALSE(translated->empty()) << prefix;
    EXPECT_NE(*translated, *english) << prefix << " is not translated";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LocalizedTextTest,
    ::testing::Values(LocalizedText{"EntryGenericName", DesktopEntry, "GenericName=", "GenericName[%s]=", ""},
                      LocalizedText{"EntryComment", DesktopEntry, "Comment=", "Comment[%s]=", ""},
                      LocalizedText{"MimeComment", MimePackage, "<comment>", "<comment xml:lang=\"%s\">", "<"},
                      LocalizedText{"MetainfoSummary", Metainfo, "<summary>", "<summary xml:lang=\"%s\">", "<"}),
    corvane_test::CaseName{});

}  // namespace
}  // namespace corvane_test
