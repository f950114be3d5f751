#pragma once
// The system's web browser control, hosted in a window of ours, in plain
// C++ (system_browser.cpp sees the system's COM): created in place, told
// where to go, and what it reports (a navigation it asks about, a
// completed document of the page or of a frame, a failed navigation, a key
// the page had) handed to the backend's browser.

#include <functional>
#include <string>

#include "platform/win32/system/system_windows.h"

namespace win32_backend::sys {

// The kind of element that has the focus in the page.
enum class FocusKind { kNone, kTextField, kTextArea, kButton, kLink, kSelect, kMovie };

struct BrowserEvents {
  // May the page, or a frame of it, go to `url`? Asked before every
  // navigation; a refused one does not happen.
  std::function<bool(const std::wstring& url, bool topLevel)> mayNavigate;
  std::function<void(const std::wstring& url, bool topLevel)> documentComplete;
  // The navigation to `url` failed with `status`; the control shows
  // nothing in its place.
  std::function<void(const std::wstring& url, bool topLevel, long status)> navigateError;
  // The user pressed Enter (or Escape) in the page, and the page has had it.
  std::function<void(bool enter, FocusKind focused)> pageHadKey;
};

class Browser;

// The control, in place in `window` and filling it, with `events`
// connected; null when the system has none or it cannot be put there.
Browser* MakeBrowser(Handle window, BrowserEvents events);
// Disconnects and releases the control; nothing is reported from then on.
void DestroyBrowser(Browser* browser);

bool NavigateBrowser(Browser& browser, const std::wstring& location);
// Shows `html`, a whole document, at "about:blank".
bool ShowHtml(Browser& browser, const std::wstring& html);
void ZoomBrowser(Browser& browser, int percent);
void StopBrowser(Browser& browser);

}  // namespace win32_backend::sys
