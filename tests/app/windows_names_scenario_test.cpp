// Packages shaped like the ones made on Windows, opened as a user would:
// names that differ in letter case, trailing dots, entries that meet at one
// name, directory entries of the directory itself. Each behaves as on the
// file system the package was made on: what the user sees and what is on
// disk once the extraction is done.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/headless/headless_flash.h"
#include "platform/os/text.h"
#include "tests/app/scenario.h"

namespace corvane_test {
namespace {

constexpr std::uint32_t kFile = kAttrArchive;
constexpr std::uint32_t kReadOnly = kAttrArchive | kAttrReadOnly;
constexpr std::uint32_t kDirectory = kAttrDirectory;

struct Entry {
  std::string name;
  std::string data;
  std::uint32_t attributes = kFile;
};

std::string Settings(const std::string& htmlName) {
  return "<PXSettings><FlashVersion>6</FlashVersion><Width>640</Width><Height>480</Height><HtmlName>" + htmlName +
         "</HtmlName></PXSettings>";
}

// Holds no frame, so a row whose entry page has this content expects a single page record.
const std::string kPage = "<html><body>page</body></html>";

struct Row {
  const char* why;
  // In package order, which decides the outcome: a later entry meets what an earlier one left on
  // disk, and the number in the failure message counts entries from 0.
  std::vector<Entry> entries;
  // What the user sees: the message shown (empty: none, the content shows),
  // and the pages the browser shows with whether each is found (a missing
  // entry page gives a page of ours at about:blank).
  std::wstring message;
  std::vector<std::pair<std::string, bool>> pages;  // location below the extraction directory
  // What is in the extraction directory once extraction is done.
  std::map<std::string, std::string> disk;
};

const Row kRows[] = {
    {"the settings document in lower case",
     {{"pxsettings.xml", Settings("index.html")}, {"index.html", kPage}},
     L"",
     {{"index.html", true}},
     {{"pxsettings.xml", Settings("index.html")}, {"index.html", kPage}}},
    {"the entry page named in another case",
     {{"PXSettings.xml", Settings("Index.html")}, {"index.html", kPage}},
     L"",
     {{"Index.html", true}},
     {{"PXSettings.xml", Settings("Index.html")}, {"index.html", kPage}}},
    {"a frame named in another case",
     {{"PXSettings.xml", Settings("index.html")},
      {"index.html", "<iframe src=\"Menu.HTML\"></iframe>"},
      {"menu.html", kPage}},
     L"",
     {{"index.html", true}, {"Menu.HTML", true}},
     {{"PXSettings.xml", Settings("index.html")},
      {"index.html", "<iframe src=\"Menu.HTML\"></iframe>"},
      {"menu.html", kPage}}},
    {"a read-only file met again in another case",
     {{"PXSettings.xml", Settings("index.html")},
      {"index.html", kPage},
      {"A.txt", "first", kReadOnly},
      {"x/a.txt", "second"}},
     L"Cannot extract files in $DIR (i=3)",
     // The page is shown as soon as it is on disk, before the entry that fails.
     {{"index.html", true}},
     {{"PXSettings.xml", Settings("index.html")}, {"index.html", kPage}, {"A.txt", "first"}}},
    {"one file for two names of one spelling, with the later content",
     {{"PXSettings.xml", Settings("index.html")}, {"index.html", kPage}, {"Logo.gif", "first"}, {"LOGO.GIF", "second"}},
     L"",
     {{"index.html", true}},
     {{"PXSettings.xml", Settings("index.html")}, {"index.html", kPage}, {"Logo.gif", "second"}}},
    {"an entry page with a trailing dot",
     {{"PXSettings.xml", Settings("page.html")}, {"page.html.", kPage}},
     L"",
     {{"page.html", true}},
     {{"PXSettings.xml", Settings("page.html")}, {"page.html", kPage}}},
    {"directory entries of the directory itself",
     {{"./", "", kDirectory},
      {"a/./", "", kDirectory},
      {"PXSettings.xml", Settings("index.html")},
      {"index.html", kPage}},
     L"",
     {{"index.html", true}},
     {{"PXSettings.xml", Settings("index.html")}, {"index.html", kPage}}},
    {"an entry page that is not there in any case",
     {{"PXSettings.xml", Settings("start.html")}, {"index.html", kPage}},
     L"",
     {{"about:blank", true}},  // the page of ours that names it
     {{"PXSettings.xml", Settings("start.html")}, {"index.html", kPage}}},
    {"sharp s is not ss",
     {{"PXSettings.xml", Settings("strasse.html")},
      {"stra\xC3\x9F"
       "e.html",
       kPage}},
     L"",
     {{"about:blank", true}},
     {{"PXSettings.xml", Settings("strasse.html")},
      {"stra\xC3\x9F"
       "e.html",
       kPage}}},
};

void RunRow(const Row& row) {
  Scenario scenario;
  const headless::ScopedFlash flash(headless::MakeFlashVersion(9, 0));
  const std::string package = scenario.File("package.mvk").string();
  ZipWriter zip;
  zip.SetComment("Version2Encoding1");
  for (const Entry& entry : row.entries) {
    zip.Add(entry.name, entry.data, entry.attributes == kDirectory ? kStored : kDeflated).externalAttributes =
        entry.attributes;
  }
  zip.WriteTo(package);
  const ScenarioResult r = scenario.Run({package});
  const std::wstring& directory = r.extractDir;
  if (row.message.empty()) {
    EXPECT_TRUE(r.boxes.empty()) << (r.boxes.empty() ? "" : os::ToUtf8(r.boxes[0].box.text));
    ASSERT_TRUE(r.stateAtStall.has_value());
    EXPECT_TRUE(r.stateAtStall->visible);
    EXPECT_EQ(r.stateAtStall->ClientWidth(), 640);
    EXPECT_EQ(r.contentsAtStall, row.disk);
  } else {
    ASSERT_EQ(r.boxes.size(), 1u);
    std::wstring expected = row.message;
    const std::size_t at = expected.find(L"$DIR");
    expected.replace(at, 4, directory);
    EXPECT_EQ(r.boxes[0].box.text, expected);
    std::vector<std::string> names;
    for (const auto& [name, content] : row.disk) names.push_back(name);
    EXPECT_EQ(r.boxes[0].extracted, names);
  }
  std::vector<std::pair<std::string, bool>> pages;
  for (const headless::PageRecord& page : r.pages) {
    const bool inDirectory = page.location.starts_with(directory);
    pages.emplace_back(os::ToUtf8(inDirectory ? page.location.substr(directory.size()) : page.location), page.found);
  }
  EXPECT_EQ(pages, row.pages);
  EXPECT_FALSE(r.extractDirLeft);
}

TEST(WindowsNamesScenario, PackagesOpenAsOnTheFileSystemTheyWereMadeOn) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.why);
    RunRow(row);
  }
}

}  // namespace
}  // namespace corvane_test
