#pragma once
// The machine's web browser control on Windows: the system's own, in the
// window of the browser over its host (system/system_browser.h), given the
// plain path of the entry page as the original's host gave it. Every
// navigation is asked about first and held to the package as the package
// site's rules say (web/navigation_policy.h): a page or frame may go only
// to a regular file directly in the extraction directory, named as the
// Windows file system names it, or to the program's own document. A page
// whose navigation fails counts as complete, so that the window shows (or
// the run ends) rather than waiting unseen for a page that never comes.

namespace win32_backend {

// Registers the browser class ("Shell.Explorer.2", CLSID_WebBrowser).
void RegisterBrowserClass();

}  // namespace win32_backend
