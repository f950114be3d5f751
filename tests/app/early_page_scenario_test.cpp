// The page before the last byte: the settings, the Flash check and the entry
// page start as soon as their files are on disk, while the rest of the
// package is still being extracted; the page's frames wait for theirs. What
// shows a message still waits for the whole package, so that a failed
// extraction is reported first, as before; a failure after the page has
// shown is reported with its entry and closes the window; closing the
// window stops the extraction before its directory is deleted.
//
// The extraction is held after an entry (Scenario::HoldExtractionAfter) to
// put each step where it is to be tested; a run whose entries are written by
// workers (the .parallel suffix) has the same outcome, though its entries
// may come in another order.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "package/parallel_extraction.h"
#include "platform/headless/headless_browser.h"
#include "platform/headless/headless_control.h"
#include "platform/headless/headless_flash.h"
#include "platform/os/text.h"
#include "tests/app/scenario.h"

namespace corvane_test {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

const std::string kSettings =
    "<PXSettings><FlashVersion>6</FlashVersion><Width>640</Width><Height>480</Height>"
    "<HtmlName>index.html</HtmlName></PXSettings>";

bool InOrder() { return pkg::GetExtractionWorkers() == 0; }

std::string Bytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
  return bytes;
}

class EarlyPage : public ::testing::Test {
 protected:
  void SetUp() override { headless::InstallFlash(headless::MakeFlashVersion(9, 0)); }
  void TearDown() override {
    headless::SetBrowserHooks({});
    headless::UninstallFlash();
  }

  std::string Package(const Files& files, const std::string& damagedLast = {}) {
    ZipWriter zip;
    zip.SetComment("Version2Encoding1");
    for (const auto& [name, data] : files) zip.Add(name, data);
    if (!damagedLast.empty()) {
      // Its data ends before its stated size: ExtractEntry returns false.
      constexpr std::uint32_t kSize = 200000;
      ZipEntrySpec& damaged = zip.Add(damagedLast, Bytes(kSize), kStored);
      damaged.local.uncompressedSize = damaged.central.uncompressedSize = kSize + 100;
    }
    const std::string path = m_scenario.File("package.mvk").string();
    zip.WriteTo(path);
    return path;
  }

  // The pages and frames shown, relative to the extraction directory.
  static std::vector<std::pair<std::string, bool>> Pages(const ScenarioResult& r) {
    std::vector<std::pair<std::string, bool>> pages;
    for (const headless::PageRecord& page : r.pages) {
      const bool inDirectory = page.location.starts_with(r.extractDir);
      pages.emplace_back(os::ToUtf8(inDirectory ? page.location.substr(r.extractDir.size()) : page.location),
                         page.found);
    }
    return pages;
  }

  Scenario m_scenario;
};

// The page's frame comes after a large entry: the page is navigated to
// before it is written, and its frame is shown once it is; a frame that no
// entry carries is not found at once.
TEST_F(EarlyPage, AFrameRequestedBeforeItsEntryIsWrittenIsShownOnceItIs) {
  const std::string package = Package({{"PXSettings.xml", kSettings},
                                       {"index.html", "<iframe src=\"Late.html\"></iframe><iframe src=\"none.html\">"},
                                       {"movie.flv", Bytes(300000)},
                                       {"late.html", "<p>late</p>"}});
  m_scenario.HoldExtractionAfter(1);
  std::vector<std::string> atNavigation;
  headless::BrowserHooks hooks;
  hooks.navigated = [&](IWebBrowser2*, const std::wstring& location) {
    atNavigation = ListDirectory(os::ToNativeName(location.substr(0, location.rfind(os::kPathSeparator) + 1)));
    m_scenario.ReleaseExtraction();
  };
  headless::SetBrowserHooks(std::move(hooks));

  const ScenarioResult r = m_scenario.Run({package});
  if (InOrder()) {
    EXPECT_EQ(atNavigation, (std::vector<std::string>{"PXSettings.xml", "index.html"}));
  }
  EXPECT_EQ(Pages(r), (std::vector<std::pair<std::string, bool>>{
                          {"index.html", true}, {"Late.html", true}, {"none.html", false}}));
  EXPECT_TRUE(r.boxes.empty());
  ASSERT_TRUE(r.stateAtStall);
  EXPECT_TRUE(r.stateAtStall->visible);
  EXPECT_EQ(r.stateAtStall->ClientWidth(), 640);
  EXPECT_EQ(r.extractedAtStall, (std::vector<std::string>{"PXSettings.xml", "index.html", "late.html", "movie.flv"}));
  EXPECT_EQ(r.exitCode, 2);  // closed at the stall
  EXPECT_FALSE(r.extractDirLeft);
}

// A browser that reads the folder itself (the Windows one) is given the
// page only once every entry is on disk, and the page and its frame show.
TEST_F(EarlyPage, ABrowserThatReadsTheFolderItselfGetsThePageOnceEveryEntryIsThere) {
  const std::string package = Package({{"PXSettings.xml", kSettings},
                                       {"index.html", "<iframe src=\"Late.html\"></iframe>"},
                                       {"movie.flv", Bytes(300000)},
                                       {"late.html", "<p>late</p>"}});
  headless::SetPagesWaitForFilesInWriting(false);
  std::vector<std::string> atNavigation;
  headless::BrowserHooks hooks;
  hooks.navigated = [&](IWebBrowser2*, const std::wstring& location) {
    atNavigation = ListDirectory(os::ToNativeName(location.substr(0, location.rfind(os::kPathSeparator) + 1)));
  };
  headless::SetBrowserHooks(std::move(hooks));

  const ScenarioResult r = m_scenario.Run({package});
  EXPECT_EQ(atNavigation, (std::vector<std::string>{"PXSettings.xml", "index.html", "late.html", "movie.flv"}));
  EXPECT_EQ(Pages(r), (std::vector<std::pair<std::string, bool>>{{"index.html", true}, {"Late.html", true}}));
  EXPECT_TRUE(r.boxes.empty());
  ASSERT_TRUE(r.stateAtStall);
  EXPECT_TRUE(r.stateAtStall->visible);
  EXPECT_EQ(r.exitCode, 2);  // closed at the stall
  EXPECT_FALSE(r.extractDirLeft);
}

// The page shows, sized to the settings, before a later entry fails: the
// failure is reported with its entry and cause over the shown window, which
// then closes with 0; the directory held entries 0 to i-1 at the box.
TEST_F(EarlyPage, AFailureAfterThePageHasShownIsReportedWithItsEntry) {
  const std::string package =
      Package({{"PXSettings.xml", kSettings}, {"index.html", "<p>page</p>"}, {"a.txt", "a"}}, "damaged.bin");
  m_scenario.HoldExtractionAfter(1);
  bool shownBeforeTheFailure = false;
  headless::BrowserHooks hooks;
  hooks.afterDocumentComplete = [&](IWebBrowser2*, IDispatch*, const std::wstring&) {
    for (HWND window : headless::TopLevelWindows()) {
      const std::optional<headless::WindowState> state = headless::GetWindowState(window);
      if (state && state->visible && state->ClientWidth() == 640 && state->ClientHeight() == 480) {
        shownBeforeTheFailure = true;
      }
    }
    m_scenario.ReleaseExtraction();
  };
  headless::SetBrowserHooks(std::move(hooks));

  const ScenarioResult r = m_scenario.Run({package});
  EXPECT_TRUE(shownBeforeTheFailure);
  ASSERT_EQ(r.boxes.size(), 1u);
  const headless::MessageBoxRecord& box = r.boxes[0].box;
  EXPECT_EQ(box.text, L"Cannot extract files in " + r.extractDir + L" (i=3)");
  EXPECT_NE(box.detail.find(L"damaged.bin"), std::wstring::npos) << os::ToUtf8(box.detail);
  EXPECT_TRUE(r.boxes[0].mainWindowShown);
  // The failing entry's own file stays, as extracting in order leaves it.
  EXPECT_EQ(r.boxes[0].extracted, (std::vector<std::string>{"PXSettings.xml", "a.txt", "damaged.bin", "index.html"}));
  EXPECT_EQ(Pages(r), (std::vector<std::pair<std::string, bool>>{{"index.html", true}}));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.windowDestroyed);
  EXPECT_FALSE(r.extractDirLeft);
}

// The user closes the window once the page shows, while the extraction is
// held after an entry: it stops there, and the directory goes once it has;
// nothing is left in the temporary folder (an extraction that went on would
// make it again).
TEST_F(EarlyPage, ClosingDuringTheExtractionStopsItBeforeTheDirectoryGoes) {
  Files files{{"PXSettings.xml", kSettings}, {"index.html", "<p>page</p>"}};
  for (int i = 0; i < 40; ++i) files.emplace_back("clip" + std::to_string(i) + ".flv", Bytes(65536 + i));
  const std::string package = Package(files);
  m_scenario.HoldExtractionAfter(3);
  headless::BrowserHooks hooks;
  hooks.afterDocumentComplete = [](IWebBrowser2*, IDispatch*, const std::wstring&) {
    // Not the user's turn otherwise: the program waits for the extraction.
    headless::QueueUserActionFromThread(headless::Act(headless::ActionKind::kClickClose));
  };
  headless::SetBrowserHooks(std::move(hooks));

  const ScenarioResult r = m_scenario.Run({package});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.boxes.empty());
  EXPECT_TRUE(r.WindowEverShown()) << "the page showed while the rest was written";
  EXPECT_FALSE(r.extractDirLeft);
  EXPECT_TRUE(ListDirectory(m_scenario.Tmp().path()).empty());
  // In order nothing after the entry held is written (workers may have
  // written others beside it).
  const std::vector<int> written = m_scenario.EntriesWritten();
  if (InOrder()) {
    ASSERT_FALSE(written.empty());
    EXPECT_LE(written.back(), 3);
  }
}

// What shows a message waits for the whole package: a later entry that
// fails is reported alone, neither the settings' failure nor the Flash
// question before it; without a failure each comes once every entry is on
// disk, as before.
struct WaitCase {
  const char* name;
  bool flash;
  std::string settings;
  bool damaged;
  std::wstring message;  // the one box's text up to its end
};

class MessagesWait : public EarlyPage, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(MessagesWait, ForTheWholePackage) {
  if (!GetParam().flash) headless::UninstallFlash();
  headless::QueueBoxAnswer(headless::BoxAnswer::kCancel);
  const std::string package =
      Package({{"PXSettings.xml", GetParam().settings}, {"index.html", "<p>page</p>"}, {"b.txt", Bytes(100000)}},
              GetParam().damaged ? "damaged.bin" : "");
  const ScenarioResult r = m_scenario.Run({package});
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_TRUE(r.boxes[0].box.text.starts_with(GetParam().message)) << os::ToUtf8(r.boxes[0].box.text);
  std::vector<std::string> every{"PXSettings.xml", "b.txt", "index.html"};
  if (GetParam().damaged) every.insert(every.begin() + 2, "damaged.bin");
  EXPECT_EQ(r.boxes[0].extracted, every);
  EXPECT_TRUE(r.pages.empty());
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(r.extractDirLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessagesWait,
    ::testing::Values(WaitCase{"FlashMissingThenAFailure", false, kSettings, true, L"Cannot extract files in "},
                      WaitCase{"FlashMissing", false, kSettings, false, L"Macromedia Flash 6 plugin is required"},
                      WaitCase{"SettingsUnusableThenAFailure", true, "<PXSettings>", true, L"Cannot extract files in "},
                      WaitCase{"SettingsUnusable", true, "<PXSettings>", false,
                               L"Cannot retrieve the Corvane settings"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane_test
