// The content start-up as a user meets it, the whole program on the headless
// backend with real packages: the settings, the Flash question, the browser
// on the entry page and the window shown at each completed document. Every
// run ends with its exit code and the extraction directory gone.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/main_dlg.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/headless/headless_browser.h"
#include "platform/headless/headless_control.h"
#include "platform/headless/headless_flash.h"
#include "platform/os/text.h"
#include "resources/message_box.h"
#include "resources/resource_ids.h"
#include "tests/app/scenario.h"
#include "tests/common/case_name.h"

namespace corvane_test {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

std::string Settings(const std::string& flash, int width, int height, const std::string& html) {
  return "<?xml version=\"1.0\"?><PXSettings><FlashVersion>" + flash + "</FlashVersion><Width>" +
         std::to_string(width) + "</Width><Height>" + std::to_string(height) + "</Height><HtmlName>" + html +
         "</HtmlName></PXSettings>";
}

Files Content(int width, int height, const std::string& page = "<p>page</p>") {
  return {{"PXSettings.xml", Settings("6", width, height, "index.html")}, {"index.html", page}};
}

// One DocumentComplete as the user saw it.
struct Completion {
  std::wstring url;
  bool shownBefore = false;                    // the main window, when the event arrived
  std::optional<headless::WindowState> after;  // the main window once handled; none if it closed
  std::optional<headless::WindowState> host;   // the host window once handled
};

HWND MainWindow() {
  for (HWND window : headless::TopLevelWindows()) {
    if (auto state = headless::GetWindowState(window); state && state->className != L"CorvaneHeadlessBrowser") {
      return window;
    }
  }
  return nullptr;
}

HWND Child(HWND parent, int id) {
  for (HWND child : headless::ChildWindows(parent)) {
    if (auto state = headless::GetWindowState(child); state && state->id == id) return child;
  }
  return nullptr;
}

bool ChildVisible(int id) {
  auto state = headless::GetWindowState(Child(MainWindow(), id));
  return state && state->visible;
}

class ContentStartup : public ::testing::Test {
 protected:
  ContentStartup() {
    headless::BrowserHooks hooks;
    hooks.navigated = [this](IWebBrowser2* browser, const std::wstring& location) {
      m_navigated.push_back(location);
      m_waitingText.push_back(ChildVisible(static_cast<int>(res::kIdcWaitText)) &&
                              ChildVisible(static_cast<int>(res::kIdcInstallBadge)) && !ChildVisible(200));
      if (m_onNavigate) m_onNavigate(browser);
    };
    hooks.beforeDocumentComplete = [this](IWebBrowser2*, IDispatch*, const std::wstring& url) {
      m_completions.push_back({url, ::IsWindowVisible(MainWindow()) != FALSE, std::nullopt, std::nullopt});
    };
    hooks.afterDocumentComplete = [this](IWebBrowser2* browser, IDispatch*, const std::wstring&) {
      Completion& done = m_completions.back();
      done.after = headless::GetWindowState(MainWindow());
      if (done.after) done.host = headless::GetWindowState(Child(MainWindow(), 200));
      if (m_onComplete) m_onComplete(browser, m_completions.size());
    };
    headless::SetBrowserHooks(std::move(hooks));
  }
  ~ContentStartup() override {
    headless::SetBrowserHooks({});
    headless::UninstallFlash();
    EXPECT_EQ(headless::BrowsersAlive(), 0);  // the record released the browser
    EXPECT_EQ(headless::FlashObjectsAlive(), 0);
  }

  ScenarioResult RunPackage(const Files& files) {
    const std::string package = m_scenario.File("content.mvk").string();
    WritePackage(package, files);
    ScenarioResult r = m_scenario.Run({package});
    // Whatever happened, the run cleaned up after itself.
    EXPECT_TRUE(r.extractDirCreated);
    EXPECT_FALSE(r.extractDirLeft);
    EXPECT_EQ(r.windowsLeft, 0u);
    return r;
  }

  std::wstring Page(const ScenarioResult& r, const std::string& name) const {
    return r.extractDir + os::FromUtf8(name);
  }

  // Client area `width` by `height`, window centred on the 1280 x 1024 work area.
  static void ExpectShownAtSettings(const headless::WindowState& state, int width, int height) {
    EXPECT_TRUE(state.visible);
    EXPECT_EQ(state.ClientWidth(), width);
    EXPECT_EQ(state.ClientHeight(), height);
    EXPECT_EQ(state.windowRect.left, 640 - state.WindowWidth() / 2);
    EXPECT_EQ(state.windowRect.top, 512 - state.WindowHeight() / 2);
  }

  Scenario m_scenario;
  std::vector<std::wstring> m_navigated;
  std::vector<bool> m_waitingText;  // the waiting text and picture shown, the host hidden, at navigation
  std::vector<Completion> m_completions;
  std::function<void(IWebBrowser2*)> m_onNavigate;
  std::function<void(IWebBrowser2*, std::size_t)> m_onComplete;
};

TEST_F(ContentStartup, NothingIsVisibleBeforeTheFirstCompletedDocument) {
  headless::InstallFlash(headless::MakeFlashVersion(7, 0));
  const ScenarioResult r = RunPackage(Content(800, 600));

  // The page's location: the extraction directory and the name, nothing else.
  EXPECT_EQ(m_navigated, std::vector<std::wstring>{Page(r, "index.html")});
  ASSERT_EQ(m_completions.size(), 1u);
  EXPECT_EQ(m_completions[0].url, Page(r, "index.html"));
  EXPECT_FALSE(m_completions[0].shownBefore);
  // Shown once, by that event: hidden in every state before the first shown one.
  int shownStates = 0;
  for (const headless::WindowState& state : r.windowStates) {
    if (state.visible && shownStates++ == 0) ExpectShownAtSettings(state, 800, 600);
  }
  EXPECT_GT(shownStates, 0);
  ASSERT_TRUE(m_completions[0].after);
  ExpectShownAtSettings(*m_completions[0].after, 800, 600);
  ASSERT_TRUE(m_completions[0].host);
  EXPECT_TRUE(m_completions[0].host->visible);
  EXPECT_EQ(m_completions[0].host->WindowWidth(), 800);  // the host covers the client area
  EXPECT_EQ(m_completions[0].host->WindowHeight(), 600);
  EXPECT_TRUE(r.boxes.empty());
  ASSERT_TRUE(r.stateAtStall);
  ExpectShownAtSettings(*r.stateAtStall, 800, 600);
  EXPECT_EQ(r.exitCode, 2);  // closed by the user
}

TEST_F(ContentStartup, FramesShowTheWindowAtTheFirstAndResizeAtEach) {
  headless::InstallFlash(headless::MakeFlashVersion(6, 0));
  Files files = Content(640, 480, "<frameset cols=\"*,*\"><frame src=\"left.html\"><frame src=\"right.html\">");
  files.push_back({"left.html", "<p>left</p>"});
  files.push_back({"right.html", "<p>right</p>"});
  // The user drags the window smaller after every completed document.
  m_onComplete = [](IWebBrowser2*, std::size_t) {
    headless::PerformUserAction({headless::ActionKind::kResize, 300, 200, {}});
  };
  const ScenarioResult r = RunPackage(files);

  ASSERT_EQ(m_completions.size(), 3u);
  EXPECT_EQ(m_completions[0].url, Page(r, "left.html"));
  EXPECT_EQ(m_completions[1].url, Page(r, "right.html"));
  EXPECT_EQ(m_completions[2].url, Page(r, "index.html"));
  EXPECT_FALSE(m_completions[0].shownBefore);
  for (const Completion& done : m_completions) {
    ASSERT_TRUE(done.after);
    ExpectShownAtSettings(*done.after, 640, 480);  // the user's size is undone each time
  }
  EXPECT_TRUE(m_completions[1].shownBefore);
  EXPECT_EQ(r.exitCode, 2);
}

TEST_F(ContentStartup, NavigationInsideTheContentResizesAndCentresAgain) {
  headless::InstallFlash(headless::MakeFlashVersion(6, 0));
  Files files = Content(800, 600);
  files.push_back({"next.html", "<p>next</p>"});
  std::wstring next;
  m_onComplete = [&](IWebBrowser2* browser, std::size_t count) {
    if (count != 1) return;
    headless::PerformUserAction({headless::ActionKind::kResize, 500, 400, {}});
    next = m_navigated.front().substr(0, m_navigated.front().size() - 10) + L"next.html";
    BSTR location = com::AllocBstr(next);
    browser->Navigate(location);
    SysFreeString(location);
  };
  const ScenarioResult r = RunPackage(files);
  ASSERT_EQ(m_completions.size(), 2u);
  EXPECT_EQ(m_completions[1].url, Page(r, "next.html"));
  ASSERT_TRUE(m_completions[1].after);
  ExpectShownAtSettings(*m_completions[1].after, 800, 600);
  EXPECT_EQ(r.exitCode, 2);
}

TEST_F(ContentStartup, CancelOnTheFlashQuestionEndsBeforeAnythingLoads) {
  Files files = Content(800, 600);
  files[0].second = Settings("9", 800, 600, "index.html");
  headless::QueueBoxAnswer(headless::BoxAnswer::kCancel);
  const ScenarioResult r = RunPackage(files);

  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.boxes[0].box.text, res::MessageText(res::kIdsFlashRequired, {9}));
  EXPECT_NE(r.boxes[0].box.text.find(L'9'), std::wstring::npos);
  EXPECT_EQ(r.boxes[0].box.style, 0x21u);
  EXPECT_TRUE(r.boxes[0].mainWindowShown);  // behind the question
  EXPECT_TRUE(m_navigated.empty());
  EXPECT_TRUE(m_completions.empty());
  EXPECT_EQ(r.exitCode, 0);
}

TEST_F(ContentStartup, ClosingTheQuestionBoxIsCancel) {
  headless::QueueBoxAnswer(headless::BoxAnswer::kClose);
  const ScenarioResult r = RunPackage(Content(800, 600));
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.boxes[0].box.result, IDCANCEL);
  EXPECT_TRUE(m_navigated.empty());
  EXPECT_EQ(r.exitCode, 0);
}

TEST_F(ContentStartup, OkWaitsForThePluginAndShowsTheContentOnceItIsThere) {
  headless::InstallFlash(headless::MakeFlashVersion(5, 0));  // too old
  m_onNavigate = [](IWebBrowser2*) { headless::InstallFlash(headless::MakeFlashVersion(6, 0)); };
  const ScenarioResult r = RunPackage(Content(800, 600));

  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.boxes[0].box.text, res::MessageText(res::kIdsFlashRequired, {6}));
  EXPECT_EQ(m_waitingText, std::vector<bool>{true});  // text and picture up, host hidden, while loading
  ASSERT_EQ(m_completions.size(), 1u);
  EXPECT_TRUE(m_completions[0].shownBefore);  // the waiting window
  ASSERT_TRUE(m_completions[0].after);
  ExpectShownAtSettings(*m_completions[0].after, 800, 600);
  ASSERT_TRUE(m_completions[0].host);
  EXPECT_TRUE(m_completions[0].host->visible);
  EXPECT_EQ(r.exitCode, 2);
}

TEST_F(ContentStartup, OkWithThePluginStillMissingClosesWithoutAMessage) {
  Files files = Content(800, 600, "<frame src=\"a.html\"><frame src=\"b.html\">");
  const ScenarioResult r = RunPackage(files);
  ASSERT_EQ(r.boxes.size(), 1u);        // the question only
  ASSERT_EQ(m_completions.size(), 1u);  // the first frame closes it; no more events
  EXPECT_FALSE(m_completions[0].after);
  EXPECT_FALSE(r.stalled);
  EXPECT_EQ(r.exitCode, 0);
}

TEST_F(ContentStartup, PluginLostBetweenTwoDocumentsClosesTheWindow) {
  headless::InstallFlash(headless::MakeFlashVersion(8, 0));
  Files files = Content(800, 600, "<iframe src=\"a.html\"></iframe>");
  m_onComplete = [](IWebBrowser2*, std::size_t) { headless::UninstallFlash(); };
  const ScenarioResult r = RunPackage(files);
  ASSERT_EQ(m_completions.size(), 2u);
  EXPECT_TRUE(m_completions[0].after);
  EXPECT_FALSE(m_completions[1].after);
  EXPECT_TRUE(r.boxes.empty());
  EXPECT_EQ(r.exitCode, 0);
}

TEST_F(ContentStartup, FailingVersionQueryCountsAsNoPlugin) {
  headless::InstallFailingFlash();
  headless::QueueBoxAnswer(headless::BoxAnswer::kCancel);
  const ScenarioResult r = RunPackage(Content(800, 600));
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.boxes[0].box.style, 0x21u);
  EXPECT_EQ(r.exitCode, 0);
}

TEST_F(ContentStartup, WithoutABrowserTheWindowClosesSilently) {
  headless::InstallFlash(headless::MakeFlashVersion(6, 0));
  com::ScopedClassRemoval noBrowser(CLSID_WebBrowser);
  const ScenarioResult r = RunPackage(Content(800, 600));
  EXPECT_TRUE(r.boxes.empty());
  EXPECT_FALSE(r.WindowEverShown());
  EXPECT_TRUE(r.windowDestroyed);
  EXPECT_FALSE(r.stalled);
  EXPECT_EQ(r.exitCode, 0);
}

// An entry page that is not in the package: the browser shows a page of
// ours in the user's language that names it, which completes as a page
// does, so the window shows at the settings' size and closes as usual.
struct MissingPageCase {
  const char* name;
  const char* language;     // LANGUAGE
  const char* htmlName;     // as the settings document writes it
  const wchar_t* readName;  // as it is read from there
  std::wstring title;
  std::wstring text;
};

class MissingEntryPage : public ContentStartup, public ::testing::WithParamInterface<MissingPageCase> {};

TEST_P(MissingEntryPage, ShowsAPageOfOursThatNamesIt) {
  headless::InstallFlash(headless::MakeFlashVersion(6, 0));
  m_scenario.SetLocale(GetParam().language, nullptr, nullptr, nullptr);
  Files files = Content(800, 600);
  files[0].second = Settings("6", 800, 600, GetParam().htmlName);
  const ScenarioResult r = RunPackage(files);
  ASSERT_EQ(m_completions.size(), 1u);
  EXPECT_EQ(m_completions[0].url, L"about:blank");
  EXPECT_EQ(r.missingEntryPages, (std::vector<std::wstring>{GetParam().readName}));
  ASSERT_EQ(r.pages.size(), 1u);
  const std::wstring& page = r.pages[0].document;
  EXPECT_NE(page.find(L"<title>" + GetParam().title + L"</title>"), std::wstring::npos) << os::ToUtf8(page);
  EXPECT_NE(page.find(L"<p>" + GetParam().text + L"</p>"), std::wstring::npos) << os::ToUtf8(page);
  EXPECT_EQ(page.find(L"<script"), std::wstring::npos);
  ASSERT_TRUE(r.stateAtStall.has_value());
  EXPECT_TRUE(r.stateAtStall->visible);
  EXPECT_EQ(r.stateAtStall->ClientWidth(), 800);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, MissingEntryPage,
    ::testing::Values(
        MissingPageCase{"English", "en", "absent.html", L"absent.html", L"Page not found",
                        L"The entry page absent.html is not in this package."},
        MissingPageCase{"Japanese", "ja", "absent.html", L"absent.html",
                        L"\u30da\u30fc\u30b8\u304c\u898b\u3064\u304b\u308a\u307e\u305b\u3093",
                        L"\u958b\u59cb\u30da\u30fc\u30b8 absent.html \u304c\u3053\u306e\u30d1\u30c3\u30b1\u30fc\u30b8"
                        L"\u306b\u3042\u308a\u307e\u305b\u3093\u3002"},
        // The name is the package's: it reaches the page as text, never as markup.
        MissingPageCase{"MarkupInTheName", "en", "a&lt;b&gt;&amp;&quot;c.html", L"a<b>&\"c.html", L"Page not found",
                        L"The entry page a&lt;b&gt;&amp;&quot;c.html is not in this package."}),
    corvane_test::CaseName{});

// Settings the viewer cannot use: message 134 over the shown window, then
// the end. An entry page name that would lead out of the extraction
// directory is one of them.
TEST_F(ContentStartup, UnusableSettingsAreReportedOnce) {
  headless::InstallFlash(headless::MakeFlashVersion(6, 0));
  const struct {
    const char* name;
    Files files;
  } cases[] = {
      {"no settings", {{"index.html", "<p>x</p>"}}},
      {"no HtmlName",
       {{"PXSettings.xml",
         "<PXSettings><FlashVersion>6</FlashVersion><Width>1</Width><Height>1</Height>"
         "</PXSettings>"},
        {"index.html", "x"}}},
      {"not well-formed", {{"PXSettings.xml", "<PXSettings><Width>800</PXSettings>"}, {"index.html", "x"}}},
      {"parent directory", {{"PXSettings.xml", Settings("6", 800, 600, "../../../etc/passwd")}}},
      {"absolute path", {{"PXSettings.xml", Settings("6", 800, 600, "/etc/passwd")}}},
      {"directory itself", {{"PXSettings.xml", Settings("6", 800, 600, "..")}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_navigated.clear();
    const ScenarioResult r = RunPackage(c.files);
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].box.text, res::MessageText(res::kIdsCannotReadSettings, {}));
    EXPECT_EQ(r.boxes[0].box.style, 0x10u);
    EXPECT_TRUE(r.boxes[0].mainWindowShown);
    EXPECT_TRUE(m_navigated.empty());
    EXPECT_EQ(r.exitCode, 0);
  }
}

// Sizes from the settings at the ends of the integer range (a number too
// large for it reads as the largest) make a window that fits the screen in
// the settings' shape, and negative ones an empty client area: nothing in
// the sizing, fitting and centring arithmetic wraps round.
TEST_F(ContentStartup, SizesAtTheEndsOfTheIntegerRangeAreHandled) {
  headless::InstallFlash(headless::MakeFlashVersion(6, 0));
  // Larger than the screen (1272 x 997 of room inside the frame), by far:
  // the window still fits, in the settings' shape, and is centred.
  const struct {
    const char* width;
    const char* height;
    int clientWidth, clientHeight;
    LONG x, y;
  } cases[] = {
      {"2147483647", "2147483647", 997, 997, 138, 0},
      {"99999999999", "650", 1272, 0, 0, 499},
      {"-2147483648", "-2147483648", 0, 0, 640, 512},
      {"720", "-2147483647", 720, 0, 276, 512},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " x " + c.height);
    m_completions.clear();
    Files files = Content(800, 600);
    files[0].second = "<PXSettings><FlashVersion>6</FlashVersion><Width>" + std::string(c.width) + "</Width><Height>" +
                      c.height + "</Height><HtmlName>index.html</HtmlName></PXSettings>";
    const ScenarioResult r = RunPackage(files);
    ASSERT_EQ(m_completions.size(), 1u);
    ASSERT_TRUE(m_completions[0].after);
    const headless::WindowState& shown = *m_completions[0].after;
    EXPECT_TRUE(shown.visible);
    EXPECT_EQ(shown.ClientWidth(), c.clientWidth);
    EXPECT_EQ(shown.ClientHeight(), c.clientHeight);
    EXPECT_EQ(shown.windowRect.left, c.x);
    EXPECT_EQ(shown.windowRect.top, c.y);
    EXPECT_TRUE(r.boxes.empty());
    EXPECT_EQ(r.exitCode, 2);
  }
}

// The main window's sink: DocumentComplete with its two arguments is
// handled; a call with other arguments is refused; any other event is
// answered with success and does nothing.
TEST(MainWindowSink, AnswersOnlyWhatItKnows) {
  CMainDlg dlg;  // no window: nothing here may touch one
  IDispatch& sink = dlg;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  for (DISPID other : {DISPID(0), DISPID(250), DISPID(252), DISPID(258), DISPID(260), DISPID(-1)}) {
    EXPECT_EQ(sink.Invoke(other, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr), S_OK) << other;
  }
  EXPECT_EQ(sink.Invoke(DISPID_DOCUMENTCOMPLETE, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
            DISP_E_BADPARAMCOUNT);
  VARIANT args[2];
  args[0].vt = VT_BSTR;  // the URL not by reference
  args[0].bstrVal = nullptr;
  args[1].vt = VT_DISPATCH;
  args[1].pdispVal = nullptr;
  DISPPARAMS wrong{args, nullptr, 2, 0};
  EXPECT_EQ(sink.Invoke(DISPID_DOCUMENTCOMPLETE, IID_NULL, 0, DISPATCH_METHOD, &wrong, nullptr, nullptr, nullptr),
            DISP_E_TYPEMISMATCH);
  CComPtr<IWebBrowser2> notMine;
  EXPECT_EQ(sink.QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&notMine)), E_NOINTERFACE);
  void* events = nullptr;
  EXPECT_EQ(sink.QueryInterface(DIID_DWebBrowserEvents2, &events), S_OK);
  EXPECT_EQ(events, static_cast<void*>(&sink));
}

}  // namespace
}  // namespace corvane_test
