// The headless browser as the content start-up uses it: created by the
// control host on a plain path, its DocumentComplete events delivered by the
// message loop, one per frame and then one for the page.

#include "platform/headless/headless_browser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/dispatch_object.h"
#include "platform/headless/headless_control.h"
#include "platform/os/text.h"
#include "platform/wtl/ax_window.h"
#include "platform/wtl/disp_event.h"
#include "tests/common/temp_dir.h"

namespace {

using corvane_test::TempDir;
using corvane_test::WriteFileBytes;

// Holds a reference to the frame, so a recorded event keeps that object alive until the event is
// cleared or its frame released.
struct Event {
  CComPtr<IDispatch> frame;
  std::wstring url;
};

// A sink such as the main window's: records DocumentComplete and may act.
class Recorder : public IDispEventSimpleImpl<200, Recorder, &DIID_DWebBrowserEvents2> {
 public:
  HRESULT InvokeSinkMap(UINT, const IID&, DISPID member, DISPPARAMS* params) {
    if (member != DISPID_DOCUMENTCOMPLETE) return S_OK;
    // Dispatch arguments arrive in reverse order: rgvarg[1] is the first one, the frame's dispatch
    // object, and rgvarg[0] the second, its URL as a string inside a referenced VARIANT.
    EXPECT_EQ(params->cArgs, 2u);
    EXPECT_EQ(params->rgvarg[1].vt, VT_DISPATCH);
    EXPECT_EQ(params->rgvarg[0].vt, VT_VARIANT | VT_BYREF);
    EXPECT_EQ(params->rgvarg[0].pvarVal->vt, VT_BSTR);
    m_events.push_back({params->rgvarg[1].pdispVal, com::BstrText(params->rgvarg[0].pvarVal->bstrVal)});
    // Runs after the event is stored, so the callback can reach the current event as
    // m_events.back().
    if (m_onEvent) m_onEvent();
    return S_OK;
  }
  std::vector<Event> m_events;
  std::function<void()> m_onEvent;
};

LRESULT PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcW(window, message, wParam, lParam);
}

class HeadlessBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    AtlAxWinInit();
    WNDCLASSEXW windowClass;
    windowClass.lpfnWndProc = &PlainWindowProc;
    windowClass.lpszClassName = L"BrowserTestFrame";
    ::RegisterClassExW(&windowClass);
    m_frame =
        ::CreateWindowExW(0, L"BrowserTestFrame", L"t", WS_CAPTION, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_frame, nullptr);
    m_host = CAxWindow(::CreateWindowExW(0, kAxWinClassName, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 120, 120, m_frame,
                                         ControlIdAsMenu(200), nullptr, nullptr));
    ASSERT_TRUE(m_host.IsWindow());
  }
  void TearDown() override {
    m_recorder.m_events.clear();
    if (m_browser) m_recorder.DispEventUnadvise(m_browser);
    m_browser.Release();
    if (::IsWindow(m_frame)) ::DestroyWindow(m_frame);
    EXPECT_EQ(headless::BrowsersAlive(), 0);
    headless::SetBrowserHooks({});
    headless::Reset();
    CoUninitialize();
    m_dir.Clear();
  }

  // Gives the full path in the same wide form the browser reports, so that URLs can be compared as
  // plain strings.
  std::wstring Path(const std::string& name) const { return os::FromUtf8((m_dir / name).string()); }

  // Creates the browser on `location` and connects the recorder.
  void Open(const std::wstring& location) {
    // Creating the control already starts the navigation. Connecting the recorder afterwards loses
    // nothing, because the completion events wait for the message loop.
    m_host.CreateControl(location.c_str());
    ASSERT_EQ(m_host.QueryControl(&m_browser), S_OK);
    ASSERT_EQ(m_recorder.DispEventAdvise(m_browser), S_OK);
  }

  // Runs the message loop until the queue is empty.
  static void Pump() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
  }

  std::vector<std::wstring> Urls() const {
    std::vector<std::wstring> urls;
    for (const Event& e : m_recorder.m_events) urls.push_back(e.url);
    return urls;
  }

  TempDir m_dir;
  HWND m_frame = nullptr;
  CAxWindow m_host;
  CComPtr<IWebBrowser2> m_browser;
  Recorder m_recorder;
};

TEST_F(HeadlessBrowserTest, PageCompletesThroughTheMessageLoop) {
  WriteFileBytes(m_dir / "index.html", "<html><body>hello</body></html>");
  std::vector<std::wstring> navigated;
  headless::SetBrowserHooks(
      {[&](IWebBrowser2*, const std::wstring& location) { navigated.push_back(location); }, nullptr, nullptr});
  Open(Path("index.html"));
  EXPECT_EQ(navigated, std::vector<std::wstring>{Path("index.html")});
  EXPECT_TRUE(m_recorder.m_events.empty());  // nothing before the loop runs
  Pump();
  ASSERT_EQ(Urls(), std::vector<std::wstring>{Path("index.html")});
  CComPtr<IDispatch> self;
  ASSERT_EQ(m_browser.QueryInterface(&self), S_OK);
  EXPECT_EQ(m_recorder.m_events[0].frame.p, self.p);
  EXPECT_FALSE(headless::BrowserShowsScrollBars(m_browser));
  BSTR location = nullptr;
  ASSERT_EQ(m_browser->get_LocationURL(&location), S_OK);
  EXPECT_EQ(com::BstrText(location), Path("index.html"));
  SysFreeString(location);
}

TEST_F(HeadlessBrowserTest, FramesCompleteFirstInnermostFirstThenThePage) {
  WriteFileBytes(m_dir / "index.html",
                 "<frameset cols=\"*,*\"><frame src=\"left.html\"><frame src=\"nested.html\"></frameset>");
  WriteFileBytes(m_dir / "left.html", "<p>left</p>");
  WriteFileBytes(m_dir / "nested.html", "<iframe src='inner.html'></iframe><iframe src='missing.html'></iframe>");
  WriteFileBytes(m_dir / "inner.html", "<p>inner</p>");
  Open(Path("index.html"));
  Pump();
  EXPECT_EQ(Urls(), (std::vector<std::wstring>{Path("left.html"), Path("inner.html"), Path("missing.html"),
                                               Path("nested.html"), Path("index.html")}));
  // Each frame comes with a dispatch object of its own that knows its URL.
  ASSERT_EQ(m_recorder.m_events.size(), 5u);
  CComPtr<IWebBrowser2> frame;
  ASSERT_EQ(m_recorder.m_events[0].frame->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&frame)), S_OK);
  EXPECT_NE(frame.p, m_browser.p);
}

TEST_F(HeadlessBrowserTest, MissingPageStillCompletes) {
  Open(Path("absent.html"));
  Pump();
  EXPECT_EQ(Urls(), std::vector<std::wstring>{Path("absent.html")});
}

TEST_F(HeadlessBrowserTest, PagesThatFrameEachOtherStillFinish) {
  WriteFileBytes(m_dir / "a.html", "<frame src=a.html><frame src=b.html>");
  WriteFileBytes(m_dir / "b.html", "<frame src=a.html>");
  Open(Path("a.html"));
  Pump();
  EXPECT_GT(m_recorder.m_events.size(), 1u);
  // a.html frames itself and b.html, which frames a.html again, so following every frame would
  // never end. The bound shows that the nesting is cut off, and the page still completes last.
  EXPECT_LE(m_recorder.m_events.size(), 65u);
  EXPECT_EQ(Urls().back(), Path("a.html"));
}

TEST_F(HeadlessBrowserTest, NewNavigationDropsPendingEvents) {
  WriteFileBytes(m_dir / "one.html", "<frame src=f.html>");
  WriteFileBytes(m_dir / "two.html", "<p>two</p>");
  Open(Path("one.html"));
  BSTR next = com::AllocBstr(Path("two.html"));
  // Open has queued completions for f.html and one.html, but the loop has not run yet. This second
  // navigation discards both, so only two.html is reported.
  ASSERT_EQ(m_browser->Navigate(next), S_OK);
  SysFreeString(next);
  Pump();
  EXPECT_EQ(Urls(), std::vector<std::wstring>{Path("two.html")});
  // A navigation after completion fires again.
  next = com::AllocBstr(Path("one.html"));
  m_browser->Navigate(next);
  SysFreeString(next);
  Pump();
  // The recorder keeps its earlier events, so two.html still stands in front of the two from the
  // second visit.
  EXPECT_EQ(Urls(), (std::vector<std::wstring>{Path("two.html"), Path("f.html"), Path("one.html")}));
}

TEST_F(HeadlessBrowserTest, HandlerMayDestroyTheHostInsideAnEvent) {
  WriteFileBytes(m_dir / "index.html", "<frame src=a.html><frame src=b.html>");
  // Lets go of everything from inside the first event: the sink while m_browser is still set, then
  // the pointer, the windows, and the frame reference just recorded. Without that last release the
  // count of live browsers at the end could stay above zero.
  m_recorder.m_onEvent = [&] {
    m_recorder.DispEventUnadvise(m_browser);
    m_browser.Release();
    ::DestroyWindow(m_frame);
    m_recorder.m_events.back().frame.Release();
  };
  Open(Path("index.html"));
  Pump();
  // The completions for b.html and index.html were still due when the host went away and are never
  // delivered.
  EXPECT_EQ(Urls(), std::vector<std::wstring>{Path("a.html")});
  EXPECT_FALSE(::IsWindow(m_frame));
  EXPECT_EQ(headless::BrowsersAlive(), 0);
}

// The page's frames are package content too: each asks the package site
// for a file, as on the desktop, and gets one only by a plain name of a
// regular file directly in the page's folder (by the file-name rule);
// anything else, here all files that are there to be had, shows an error
// page, and a frame that leaves the package is refused by the navigation
// policy. Each frame still completes.
TEST_F(HeadlessBrowserTest, FramesGetOnlyWhatThePackageSiteServes) {
  const std::filesystem::path package = m_dir / "package";
  std::filesystem::create_directories(package / "sub");
  WriteFileBytes(m_dir / "outside.html", "<p>outside</p>");
  WriteFileBytes(package / "sub" / "inner.html", "<p>inner</p>");
  WriteFileBytes(package / "own.html", "<p>own</p>");
  // A link out of the package (Wine makes none: there the row finds nothing too).
  if (corvane_test::kPosix) std::filesystem::create_symlink(m_dir / "outside.html", package / "link.html");
  const std::string outside = (m_dir / "outside.html").string();
  const struct {
    std::string source;
    bool found;
  } frames[] = {
      {"own.html", true},
      {"OWN.HTML.", true},
      {"sub/inner.html", false},
      {"sub%2Finner.html", false},
      {"../outside.html", false},
      {"..%2Foutside.html", false},
      {"..\\outside.html", false},
      {outside, false},
      {"link.html", false},
      {"file://" + outside, false},
      {"http://127.0.0.1:9/frame.html", false},
      {"data:text/html,<p>x</p>", false},
  };
  std::string page;
  for (const auto& frame : frames) page += "<iframe src=\"" + frame.source + "\"></iframe>";
  WriteFileBytes(package / "index.html", page);
  const std::wstring location = os::FromUtf8((package / "index.html").string());
  Open(location);
  Pump();
  const std::vector<headless::PageRecord>& shown = headless::PagesShown();
  ASSERT_EQ(shown.size(), std::size(frames) + 1);
  EXPECT_EQ(shown[0], (headless::PageRecord{location, true}));
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    EXPECT_EQ(shown[i + 1].found, frames[i].found) << frames[i].source;
  }
  EXPECT_EQ(m_recorder.m_events.size(), std::size(frames) + 1);
  EXPECT_EQ(Urls().back(), location);
}

// A page is read for its frames as the original's engine read it, its
// conditional comments resolved, as the desktop's view is given it.
TEST_F(HeadlessBrowserTest, FramesAreFoundAsTheOriginalsEngineReadThePage) {
  WriteFileBytes(m_dir / "index.html",
                 "<!--[if IE]><iframe src=\"ie.html\"></iframe><![endif]-->"
                 "<![if !IE]><iframe src=\"other.html\"></iframe><![endif]>"
                 "<!-- <iframe src=\"comment.html\"></iframe> -->");
  Open(Path("index.html"));
  Pump();
  EXPECT_EQ(Urls(), (std::vector<std::wstring>{Path("ie.html"), Path("index.html")}));
}

TEST_F(HeadlessBrowserTest, HostWithoutBrowserClassStaysEmpty) {
  // Takes the browser class out of the registry until the end of this scope, so creation fails for
  // want of a class, not because of the page.
  com::ScopedClassRemoval noBrowser(CLSID_WebBrowser);
  EXPECT_TRUE(FAILED(m_host.CreateControl(Path("index.html").c_str())));
  CComPtr<IWebBrowser2> browser;
  EXPECT_TRUE(FAILED(m_host.QueryControl(&browser)));
  EXPECT_EQ(browser, nullptr);
}

// A browser that cannot go where it is sent (a location that is no path
// it can show) would never complete a document: the host keeps no control,
// so that the start-up sees a failed creation instead of waiting.
class UnreachableBrowser final : public com::DispatchObject<IWebBrowser2, &IID_IWebBrowser2> {
 public:
  HRESULT Navigate(BSTR) override { return E_INVALIDARG; }
  HRESULT get_LocationURL(BSTR*) override { return E_NOTIMPL; }
  HRESULT Stop() override { return E_NOTIMPL; }
  HRESULT ExecWB(OLECMDID, OLECMDEXECOPT, VARIANT*, VARIANT*) override { return E_NOTIMPL; }
};

TEST_F(HeadlessBrowserTest, BrowserThatCannotNavigateIsNoControl) {
  com::ScopedClassRegistration unreachable(
      {L"Shell.Explorer.2", CLSID_WebBrowser, CLSCTX_INPROC_SERVER,
       [](REFIID iid, void** object) { return com::CreateObject<UnreachableBrowser>(iid, object); }});
  EXPECT_EQ(m_host.CreateControl(L"reltmp/ZQ1MB/index.html"), E_INVALIDARG);
  CComPtr<IWebBrowser2> browser;
  EXPECT_TRUE(FAILED(m_host.QueryControl(&browser)));
  EXPECT_EQ(browser, nullptr);
}

TEST_F(HeadlessBrowserTest, ScrollBarsOnlyWithAScrollingHost) {
  CAxWindow scrolling(::CreateWindowExW(0, kAxWinClassName, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 50, 50,
                                        m_frame, ControlIdAsMenu(201), nullptr, nullptr));
  scrolling.CreateControl(Path("x.html").c_str());
  CComPtr<IWebBrowser2> browser;
  ASSERT_EQ(scrolling.QueryControl(&browser), S_OK);
  EXPECT_TRUE(headless::BrowserShowsScrollBars(browser));
  Pump();
}

}  // namespace
