#pragma once
// The system's web browser control, hosted in a window of ours, in plain
// C++ (system_browser.cpp sees the system's COM): created in place, told
// where to go, and what it reports (a navigation it asks about, a
// completed document of the page or of a frame, a failed navigation, a key
// the page had) handed to the backend's browser.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/win32/system/system_windows.h"

namespace win32_backend::sys {

// The kind of element that has the focus in the page.
enum class FocusKind { kNone, kTextField, kTextArea, kButton, kLink, kSelect, kMovie };

// What the control's host answers for an action of content of a URL: the
// control's own answer, or ours.
enum class ActionPolicy { kDefault, kAllow, kDisallow };

// A control's class identifier, as the system lays it out.
struct ControlClass {
  std::uint32_t data1;
  std::uint16_t data2;
  std::uint16_t data3;
  std::uint8_t data4[8];
};

struct BrowserEvents {
  // May the page, or a frame of it, go to `url`? Asked before every
  // navigation; a refused one does not happen.
  std::function<bool(const std::wstring& url, bool topLevel)> mayNavigate;
  std::function<void(const std::wstring& url, bool topLevel)> documentComplete;
  // The navigation to `url` failed with `status`; the control shows
  // nothing in its place.
  std::function<void(const std::wstring& url, bool topLevel, long status)> navigateError;
  // May content of `url` do `action` (the system's URL action), about the
  // control of class `control` where the action names one? Unanswered, it
  // may not.
  std::function<ActionPolicy(const std::wstring& url, unsigned long action, const ControlClass* control)> urlAction;
  // Is nothing of `url` to be trusted (the restricted zone)? Unanswered, it
  // is not.
  std::function<bool(const std::wstring& url)> untrusted;
  // The user pressed Enter (or Escape) in the page, and the page has had it.
  std::function<void(bool enter, FocusKind focused)> pageHadKey;
};

class Browser;

// The control, in place in `window` and filling it, with `events`
// connected; null when the system has none or it cannot be put there.
Browser* MakeBrowser(Handle window, BrowserEvents events);
// The site alone, with no control in it, as an IUnknown* whose reference
// is the caller's: for tests that ask it what the control would.
void* MakeBrowserSite(BrowserEvents events);
// Disconnects and releases the control; nothing is reported from then on.
void DestroyBrowser(Browser* browser);

bool NavigateBrowser(Browser& browser, const std::wstring& location);
// Shows `html`, a whole document, at "about:blank".
bool ShowHtml(Browser& browser, const std::wstring& html);
void ZoomBrowser(Browser& browser, int percent);
void StopBrowser(Browser& browser);

}  // namespace win32_backend::sys
