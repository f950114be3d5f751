// What each failure of the loading sequence says under its message: the
// message stays the program's own, and the box's detail names the cause (the
// system's reason, the reader's words, what is wrong with the settings).
// One table, each row a package or a machine that fails one way; every
// failure keeps its flow (the window shown, one box, exit code 0, nothing
// left behind).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/os/text.h"
#include "tests/app/scenario.h"
#include "tests/common/case_name.h"

namespace corvane_test {
namespace {

namespace fs = std::filesystem;

std::string Settings(const std::string& body) {
  return "<?xml version=\"1.0\"?>\n<PXSettings>" + body + "</PXSettings>";
}

const std::string kAllButHtmlName = "<FlashVersion>6</FlashVersion><Width>640</Width><Height>480</Height>";

// A package of a settings document and an entry page.
void SettingsPackage(const fs::path& path, const std::string& settings) {
  WritePackage(path, {{"PXSettings.xml", settings}, {"index.html", "<p>page</p>"}});
}

// The entry "e2.txt" (or `name`) of four, with its data damaged by `damage`.
void DamagedPackage(const fs::path& path, const std::function<void(ZipEntrySpec&)>& damage,
                    const std::string& name = "e2.txt") {
  ZipWriter zip;
  zip.Add("e0.txt", "first");
  zip.Add("e1.txt", "second");
  damage(zip.Add(name, std::string(5000, 'x')));
  zip.Add("e3.txt", "never");
  zip.WriteTo(path);
}

struct CauseCase {
  const char* name;
  // Makes the package at the path; may point the temporary folder elsewhere.
  std::function<void(Scenario&, const fs::path&)> make;
  // The message's first words, and the detail; $PACKAGE and $TMP stand for
  // the paths.
  const wchar_t* message;
  const wchar_t* detail;
  const char* language = "en";
  // Where the Windows file system or the system's own texts and parser
  // make another detail: what it starts with there (the rest is the
  // system's words). Null: the same on every system.
  const wchar_t* windowsDetail = nullptr;
};

void PrintTo(const CauseCase& c, std::ostream* out) { *out << c.name; }

const CauseCase kCases[] = {
    // The package file.
    {"MissingFile", [](Scenario&, const fs::path&) {}, L"Cannot open the mvk file", L"No such file or directory", "en",
     L""},
    {"Folder", [](Scenario&, const fs::path& p) { fs::create_directory(p); }, L"Cannot open the mvk file",
     L"Is a directory", "en", L""},
    {"TextFile", [](Scenario&, const fs::path& p) { WriteFileBytes(p, "not a zip archive\n"); },
     L"Cannot open the mvk file", L"The file is not a package: The central directory was not found in the archive."},
    {"EmptyFile", [](Scenario&, const fs::path& p) { WriteFileBytes(p, ""); }, L"Cannot open the mvk file",
     L"The file is not a package: The central directory was not found in the archive."},
    {"DamagedCentralDirectory",
     [](Scenario&, const fs::path& p) {
       ZipWriter zip;
       zip.Add("a.txt", "a");
       ZipImage image = zip.Build();
       image.Put32(image.entries[0].central.start, 0x12345678);  // the header's signature
       image.WriteTo(p);
     },
     L"Cannot open the mvk file", L"The file is not a package: Damaged or incompatible zip file."},
    {"NewerFormat", [](Scenario&, const fs::path& p) { WritePackage(p, ContentFiles(), "Version3"); },
     L"Corvane must be updated to version 3.", L""},
    // The extraction directory.
    {"TemporaryFolderMissing",
     [](Scenario& s, const fs::path& p) {
       WritePackage(p, ContentFiles());
       s.SetTmpDir(s.File("missing"));
     },
     L"Cannot create the directory", L"No such file or directory", "en", L""},
    {"TemporaryFolderIsAFile",
     [](Scenario& s, const fs::path& p) {
       WritePackage(p, ContentFiles());
       WriteFileBytes(s.File("plain-file"), "not a folder");
       s.SetTmpDir(s.File("plain-file"));
     },
     L"Cannot create the directory", L"Not a directory", "en", L""},
    // An entry.
    {"WrongCrc",
     [](Scenario&, const fs::path& p) {
       DamagedPackage(p, [](ZipEntrySpec& e) { e.local.crc32 = e.central.crc32 = 0xDEADBEEF; });
     },
     L"Cannot extract files in", L"The entry e2.txt is damaged: Bad CRC."},
    {"UnsupportedMethod",
     [](Scenario&, const fs::path& p) {
       DamagedPackage(p, [](ZipEntrySpec& e) { e.local.method = e.central.method = 12; });
     },
     L"Cannot extract files in", L"The entry e2.txt is damaged: Damaged or incompatible zip file."},
    {"BrokenDeflateData",
     [](Scenario&, const fs::path& p) {
       DamagedPackage(p, [](ZipEntrySpec& e) { e.rawData = std::string(64, '\xFF'); });
     },
     L"Cannot extract files in", L"The entry e2.txt is damaged: Data error (zlib library error)."},
    {"NameInAFolderWithALineFeed",
     [](Scenario&, const fs::path& p) {
       DamagedPackage(
           p, [](ZipEntrySpec& e) { e.local.crc32 = e.central.crc32 = 0xDEADBEEF; }, "docs/bad\nname.txt");
     },
     // Windows refuses a line feed in a file name: the entry cannot be written.
     L"Cannot extract files in", L"The entry docs\\bad\\x0Aname.txt is damaged: Bad CRC.", "en",
     L"The entry docs\\bad\\x0Aname.txt cannot be written: "},
    {"EntryInTheWay",
     [](Scenario&, const fs::path& p) {
       ZipWriter zip;
       zip.Add("clash", "read-only").externalAttributes = kAttrReadOnly | kAttrArchive;
       zip.Add("sub/clash", "second");
       zip.WriteTo(p);
     },
     // Windows says why: the read-only file refuses access.
     L"Cannot extract files in", L"The entry sub\\clash cannot be extracted.", "en",
     L"The entry sub\\clash cannot be written: "},
    // The settings.
    {"NoSettings",
     [](Scenario&, const fs::path& p) {
       WritePackage(p, {{"index.html", "<p>page</p>"}});
     },
     L"Cannot retrieve the Corvane settings", L"The package has no settings document PXSettings.xml."},
    {"SettingsNotXml",
     [](Scenario&, const fs::path& p) { SettingsPackage(p, "<?xml version=\"1.0\"?>\n\n<PXSettings><Width>"); },
     // The line is the parser's own report; Wine's gives none (0).
     L"Cannot retrieve the Corvane settings", L"The settings document PXSettings.xml is not well-formed XML (line 3).",
     "en", L"The settings document PXSettings.xml is not well-formed XML (line "},
    {"SettingsAFolder",
     [](Scenario&, const fs::path& p) {
       ZipWriter zip;
       zip.AddDirectory("PXSettings.xml/");
       zip.Add("index.html", "<p>page</p>");
       zip.WriteTo(p);
     },
     L"Cannot retrieve the Corvane settings", L"The settings document PXSettings.xml cannot be read: Is a directory",
     "en", L"The settings document PXSettings.xml cannot be read: "},
    {"SettingsTooLarge",
     [](Scenario&, const fs::path& p) {
       SettingsPackage(p, Settings(kAllButHtmlName + "<HtmlName>index.html</HtmlName><!--" +
                                   std::string(1024 * 1024, '-') + "-->"));
     },
     L"Cannot retrieve the Corvane settings", L"The settings document PXSettings.xml cannot be read: File too large",
     "en", L"The settings document PXSettings.xml cannot be read: "},
    {"NoHtmlName", [](Scenario&, const fs::path& p) { SettingsPackage(p, Settings(kAllButHtmlName)); },
     L"Cannot retrieve the Corvane settings",
     L"The settings document PXSettings.xml has no element PXSettings/HtmlName."},
    {"NoWidth", [](Scenario&, const fs::path& p) { SettingsPackage(p, Settings("<FlashVersion>6</FlashVersion>")); },
     L"Cannot retrieve the Corvane settings", L"The settings document PXSettings.xml has no element PXSettings/Width."},
    {"EntryPageOutside",
     [](Scenario&, const fs::path& p) {
       SettingsPackage(p, Settings(kAllButHtmlName + "<HtmlName>../index.html</HtmlName>"));
     },
     L"Cannot retrieve the Corvane settings",
     L"The settings document PXSettings.xml names the entry page ../index.html, which is not a plain file name."},
    // In the user's language, with the reader's words as they are.
    {"JapaneseNoSettings",
     [](Scenario&, const fs::path& p) {
       WritePackage(p, {{"index.html", "<p>page</p>"}});
     },
     L"Corvane\u306e\u8a2d\u5b9a\u304c\u5fa9\u5143\u3067\u304d\u307e\u305b\u3093\u3002",
     L"\u30d1\u30c3\u30b1\u30fc\u30b8\u306b\u8a2d\u5b9a\u30d5\u30a1\u30a4\u30eb PXSettings.xml "
     L"\u304c\u3042\u308a\u307e\u305b\u3093\u3002",
     "ja"},
    {"GermanDamagedEntry",
     [](Scenario&, const fs::path& p) {
       DamagedPackage(p, [](ZipEntrySpec& e) { e.local.crc32 = e.central.crc32 = 0xDEADBEEF; });
     },
     L"Es k\u00f6nnnen keine Dateien nach", L"Der Eintrag e2.txt ist besch\u00e4digt: Bad CRC.", "de"},
};

class FailureCause : public ::testing::TestWithParam<CauseCase> {};

TEST_P(FailureCause, IsSaidUnderTheMessage) {
  Scenario scenario;
  scenario.SetLocale(GetParam().language, nullptr, nullptr, nullptr);
  const fs::path package = scenario.File("package.mvk");
  GetParam().make(scenario, package);
  const ScenarioResult r = scenario.Run({package.string()});

  ASSERT_EQ(r.boxes.size(), 1u);
  const headless::MessageBoxRecord& box = r.boxes[0].box;
  EXPECT_TRUE(box.text.starts_with(GetParam().message)) << os::ToUtf8(box.text);
  if (kPosix || !GetParam().windowsDetail) {
    EXPECT_EQ(box.detail, GetParam().detail);
  } else {
    const std::wstring_view start = GetParam().windowsDetail;
    EXPECT_TRUE(box.detail.starts_with(start) && box.detail.size() > start.size()) << os::ToUtf8(box.detail);
  }
  EXPECT_EQ(box.style, 0x10u);
  EXPECT_TRUE(r.boxes[0].mainWindowShown);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.windowDestroyed);
  EXPECT_FALSE(r.extractDirLeft);
}

INSTANTIATE_TEST_SUITE_P(Failures, FailureCause, ::testing::ValuesIn(kCases), corvane_test::CaseName{});

}  // namespace
}  // namespace corvane_test
