// The browser made ahead while the package is extracted: once the package
// has opened, the loading sequence locks the browser's class, which makes
// a browser early; the content start-up takes that one, and a start-up
// that fails throws it away. What the user sees does not change: each run
// is made twice, with a browser class that gets ready early and with one
// that cannot, and the two must show the same boxes, windows and pages.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/class_registry.h"
#include "platform/headless/headless_browser.h"
#include "platform/headless/headless_control.h"
#include "platform/headless/headless_flash.h"
#include "tests/app/scenario.h"
#include "tests/common/case_name.h"
#include "tests/common/temp_dir.h"
#include "tests/common/zip_writer.h"

namespace corvane_test {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// What a user could tell of one run; the names of the extraction directory
// and of the package, which differ from run to run, are left out.
struct Seen {
  int exitCode = -1;
  std::vector<std::wstring> boxes;      // text, caption, style, answer, cursor, window shown, files there
  std::vector<std::wstring> windows;    // visibility and rectangles, state by state
  std::vector<std::wstring> navigated;  // pages, relative to the extraction directory
  std::vector<IWebBrowser2*> navigatedBrowsers;
  std::vector<IWebBrowser2*> madeAhead;
};

std::wstring Replaced(std::wstring text, const std::wstring& what, const wchar_t* with) {
  for (std::size_t at; !what.empty() && (at = text.find(what)) != std::wstring::npos;)
    text.replace(at, what.size(), with);
  return text;
}

std::wstring Rect(const RECT& r) {
  return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," + std::to_wstring(r.right) + L"," +
         std::to_wstring(r.bottom);
}

struct EarlyCase {
  const char* name;
  void (*write)(const std::string& path);  // the package
  bool flash;                              // a Flash control is installed
  headless::BoxAnswer answer;
  bool browserMadeAhead;  // the package opened, so a browser was made early
  bool pageShown;
};

class EarlyBrowser : public ::testing::TestWithParam<EarlyCase> {
 protected:
  Seen RunOnce(bool canGetReady) {
    Seen seen;
    std::optional<com::ScopedClassRegistration> plainClass;
    if (!canGetReady) {
      com::ClassInfo browser = *com::RegisteredClass(CLSID_WebBrowser);
      browser.lockServer = nullptr;
      plainClass.emplace(std::move(browser));
    }
    Scenario scenario;
    const std::string package = scenario.File("content.mvk").string();
    GetParam().write(package);
    if (GetParam().flash) headless::InstallFlash(headless::MakeFlashVersion(6, 0));
    headless::QueueBoxAnswer(GetParam().answer);
    headless::BrowserHooks hooks;
    hooks.navigated = [&](IWebBrowser2* browser, const std::wstring& location) {
      seen.navigated.push_back(location);
      seen.navigatedBrowsers.push_back(browser);
    };
    hooks.madeAhead = [&](IWebBrowser2* browser) { seen.madeAhead.push_back(browser); };
    headless::SetBrowserHooks(std::move(hooks));

    const ScenarioResult r = scenario.Run({package});
    headless::SetBrowserHooks({});
    headless::UninstallFlash();
    EXPECT_EQ(headless::BrowsersAlive(), 0) << "a browser outlived the run";
    EXPECT_FALSE(r.extractDirLeft);
    EXPECT_EQ(r.windowsLeft, 0u);

    seen.exitCode = r.exitCode;
    for (const BoxSeen& b : r.boxes) {
      std::wstring line = Replaced(Replaced(b.box.text, r.extractDir, L"<dir>"), Wide(package), L"<package>") + L"|" +
                          b.box.caption + L"|" + std::to_wstring(b.box.style) + L"|" + std::to_wstring(b.box.result) +
                          L"|" + std::to_wstring(static_cast<int>(b.box.cursor)) + L"|" +
                          (b.mainWindowShown ? L"shown" : L"hidden");
      for (const std::string& name : b.extracted) line += L"|" + Wide(name);
      seen.boxes.push_back(line);
    }
    for (const headless::WindowState& w : r.windowStates) {
      seen.windows.push_back((w.visible ? L"visible " : L"hidden ") + Rect(w.windowRect) + L" " + Rect(w.clientRect));
    }
    for (std::wstring& page : seen.navigated) page = Replaced(page, r.extractDir, L"<dir>");
    return seen;
  }
};

TEST_P(EarlyBrowser, IsTakenOrThrownAwayAndChangesNothingSeen) {
  const Seen early = RunOnce(true);
  const Seen plain = RunOnce(false);

  EXPECT_EQ(early.exitCode, plain.exitCode);
  EXPECT_EQ(early.boxes, plain.boxes);
  EXPECT_EQ(early.windows, plain.windows);
  EXPECT_EQ(early.navigated, plain.navigated);
  EXPECT_TRUE(plain.madeAhead.empty());

  ASSERT_EQ(early.madeAhead.size(), GetParam().browserMadeAhead ? 1u : 0u);
  EXPECT_EQ(early.navigated.size(), GetParam().pageShown ? 1u : 0u);
  if (GetParam().pageShown) {
    EXPECT_EQ(early.navigated[0], L"<dir>index.html");
    EXPECT_EQ(early.navigatedBrowsers[0], early.madeAhead[0]) << "the content start-up made a browser of its own";
  }
}

Files Content() {
  return {{"PXSettings.xml",
           "<?xml version=\"1.0\"?><PXSettings><FlashVersion>6</FlashVersion><Width>640</Width><Height>480</Height>"
           "<HtmlName>index.html</HtmlName></PXSettings>"},
          {"index.html", "<p>page</p>"}};
}

void WriteContent(const std::string& path) { WritePackage(path, Content()); }
void WriteNoPackage(const std::string& path) { WriteFileBytes(path, "this is no package\n"); }
void WriteWithoutSettings(const std::string& path) { WritePackage(path, {{"index.html", "<p>page</p>"}}); }
// The content, then an entry whose data does not match its CRC-32.
void WriteDamaged(const std::string& path) {
  ZipWriter zip;
  for (const auto& [name, data] : Content()) zip.Add(name, data);
  ZipEntrySpec& damaged = zip.Add("zz.txt", std::string(5000, 'x'));
  damaged.local.crc32 = damaged.central.crc32 = 0xDEADBEEF;
  zip.SetComment("Version2Encoding1");
  zip.WriteTo(path);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, EarlyBrowser,
    ::testing::Values(EarlyCase{"PageShown", WriteContent, true, headless::BoxAnswer::kOk, true, true},
                      EarlyCase{"NotAPackage", WriteNoPackage, true, headless::BoxAnswer::kOk, false, false},
                      // The page is on disk before the entry that fails: it is shown first.
                      EarlyCase{"EntryCannotBeExtracted", WriteDamaged, true, headless::BoxAnswer::kOk, true, true},
                      EarlyCase{"NoSettings", WriteWithoutSettings, true, headless::BoxAnswer::kOk, true, false},
                      EarlyCase{"FlashQuestionCancelled", WriteContent, false, headless::BoxAnswer::kCancel, true,
                                false},
                      EarlyCase{"FlashQuestionAccepted", WriteContent, false, headless::BoxAnswer::kOk, true, true}),
    corvane_test::CaseName{});

}  // namespace
}  // namespace corvane_test
