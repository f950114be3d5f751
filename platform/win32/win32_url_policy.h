#pragma once
// What content of a URL may do in the system's browser control, as its
// host's security manager answers the control's URL actions and zones.
// Only the package may run anything: a regular file directly in the entry
// page's folder that the package site would serve (win32_navigation.h), or
// the empty document that a page of it writes into. Nothing of any other
// URL (the web, a share, a file elsewhere, a script or another "about:"
// document) may load, run or script content, download or run a control,
// or reach the shell, and it is in the restricted zone. The package's own
// pages may run only the Flash control, script only controls marked safe
// for it, and write nothing of the engine's own (user data) or the shell's.

#include <string_view>

#include "platform/com/guid.h"
#include "platform/web/package_site.h"

namespace win32_backend {

// The control's URL actions that the verdict names, by their system numbers.
namespace url_action {
inline constexpr unsigned long kDownloadFirst = 0x1000;  // signed and unsigned controls' downloads
inline constexpr unsigned long kDownloadLast = 0x11FF;
inline constexpr unsigned long kActiveXRun = 0x1200;
inline constexpr unsigned long kActiveXOverrideObjectSafety = 0x1201;
inline constexpr unsigned long kActiveXOverrideDataSafety = 0x1202;
inline constexpr unsigned long kActiveXOverrideScriptSafety = 0x1203;
inline constexpr unsigned long kActiveXConfirmNoObjectSafety = 0x1204;
inline constexpr unsigned long kActiveXLast = 0x13FF;
inline constexpr unsigned long kScriptRun = 0x1400;
inline constexpr unsigned long kScriptOverrideSafety = 0x1401;
inline constexpr unsigned long kScriptSafeActiveX = 0x1405;
inline constexpr unsigned long kScriptLast = 0x15FF;
inline constexpr unsigned long kHtmlFirst = 0x1600;
inline constexpr unsigned long kHtmlUserDataSave = 0x1606;
inline constexpr unsigned long kHtmlSubframeNavigate = 0x1607;
inline constexpr unsigned long kHtmlLast = 0x17FF;
inline constexpr unsigned long kShellInstallDesktopItems = 0x1800;
inline constexpr unsigned long kShellFileDownload = 0x1803;
inline constexpr unsigned long kShellExecute = 0x1806;
inline constexpr unsigned long kShellExecuteLowRisk = 0x1808;
inline constexpr unsigned long kShellPopupManager = 0x1809;
inline constexpr unsigned long kShellRtfObjectsLoad = 0x180A;
inline constexpr unsigned long kBehaviorRun = 0x2000;
inline constexpr unsigned long kAllowRestrictedProtocols = 0x2300;
}  // namespace url_action

// The policy for an action: the control's own (its local zone's) where the
// package's walls have nothing to add.
enum class UrlPolicy { kDefault, kAllow, kDisallow };

// Whether `url` is the package's: a regular file directly in `folder` (the
// entry page's, with its final separator) that `site` serves, however the
// control names it, or the empty document "about:blank".
bool IsPackageUrl(const web::PackageSite& site, std::wstring_view folder, std::wstring_view url);

// The policy for content of `url` doing `action`; `control` is the class of
// the control that the action is about, where it names one.
UrlPolicy JudgeUrlAction(const web::PackageSite& site, std::wstring_view folder, std::wstring_view url,
                         unsigned long action, const CLSID* control);

// Whether `url` is put in the restricted zone: everything not the package's.
inline bool IsUntrustedUrl(const web::PackageSite& site, std::wstring_view folder, std::wstring_view url) {
  return !IsPackageUrl(site, folder, url);
}

}  // namespace win32_backend
