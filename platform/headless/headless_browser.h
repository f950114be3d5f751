#pragma once
// The headless backend's web browser control. Hosted in a control-host
// window, it "loads" a plain path, a folder and a page's file name, from
// that folder's package site, as the desktop's view does
// (platform/web/package_site.h): only the folder's regular files, by the
// file-name rule, never through a link; a location of another form fails
// the navigation. A page that is served is read for its frames (its
// conditional comments resolved first), one that is not shows as an error
// page. A frame goes where the navigation policy lets a page go by itself
// (platform/web/navigation_policy.h), and shows nothing where it is
// refused. While the package is still being extracted, the page waits for
// the files of its frames that are not whole yet, as the desktop's view
// waits for every file it asks for (platform/web/package_site.h): its frames
// are shown, and its events fire, once they are all there. A document of the program's own is shown as it is, at
// "about:blank". Either way the browser then fires DocumentComplete once for each
// frame (its own frames first) and then for the page, with the plain path
// of its document. Every event travels through the thread's message queue,
// one posted message each, so the program's message loop delivers them, as
// a real browser's arrive. A new navigation drops the events still pending.
//
// The class is registered under CLSID_WebBrowser when the backend is
// installed, as the system's browser is always there; a test removes it
// with com::ScopedClassRemoval to stand for a machine without one. While its
// server is locked (IClassFactory::LockServer) one browser is made ahead,
// as a web engine is started early on the desktop: the next creation takes
// it, and the last unlock drops it when nobody did.

#include <functional>
#include <string>

#include "platform/com/web_browser.h"
#include "platform/headless/headless_control.h"
#include "platform/hosted_control.h"
#include "platform/window_system.h"

namespace headless {

// Observers of every browser of the process, for tests and the headless
// driver. Each may be empty.
struct BrowserHooks {
  // A navigation started on `location`.
  std::function<void(IWebBrowser2* browser, const std::wstring& location)> navigated;
  // A DocumentComplete event is about to reach the connected sinks, and has
  // just reached them. `frame` is the browser itself or one of its frames.
  std::function<void(IWebBrowser2* browser, IDispatch* frame, const std::wstring& url)> beforeDocumentComplete;
  std::function<void(IWebBrowser2* browser, IDispatch* frame, const std::wstring& url)> afterDocumentComplete;
  // A browser was made ahead for the lock of the class.
  std::function<void(IWebBrowser2* browser)> madeAhead{};
  // The page was zoomed to `percent`.
  std::function<void(IWebBrowser2* browser, int percent)> zoomed{};
  // The scripted page took a step (headless_control.h's PageStepsTaken).
  std::function<void(const PageStepRecord& step)> stepTaken{};
};
void SetBrowserHooks(BrowserHooks hooks);

// Registers the browser class ("Shell.Explorer.2", CLSID_WebBrowser).
void RegisterBrowserClass();

// Browser objects alive now; 0 once every holder has released its own.
int BrowsersAlive();

// Whether the browser shows scroll bars: only when its host window has a
// scroll-bar style.
bool BrowserShowsScrollBars(IWebBrowser2* browser);
// The zoom of the browser's page, in percent (100 until it is zoomed).
int BrowserZoom(IWebBrowser2* browser);

}  // namespace headless
