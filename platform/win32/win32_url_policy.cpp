#include "platform/win32/win32_url_policy.h"

#include "platform/com/shockwave_flash.h"
#include "platform/win32/win32_navigation.h"

namespace win32_backend {
namespace {

using namespace url_action;

wchar_t Lower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool StartsIgnoringCase(std::wstring_view text, std::wstring_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (Lower(text[i]) != Lower(start[i])) return false;
  }
  return true;
}

// A file URL's place in its page ("#part") and query are not the file's name.
std::wstring_view FileOfUrl(std::wstring_view url) {
  if (!StartsIgnoringCase(url, L"file:")) return url;
  return url.substr(0, url.find_first_of(L"#?"));
}

bool In(unsigned long action, unsigned long first, unsigned long last) { return action >= first && action <= last; }

// What loads, runs or scripts content, downloads or runs a control, or
// reaches the shell. The shell's pop-up manager is left out: its policy
// allows the blocker rather than the page.
bool LoadsOrRuns(unsigned long action) {
  return In(action, kDownloadFirst, kActiveXLast) || In(action, kScriptRun, kScriptLast) ||
         In(action, kHtmlFirst, kHtmlLast) || In(action, kShellInstallDesktopItems, kShellExecuteLowRisk) ||
         action == kShellRtfObjectsLoad || action == kBehaviorRun || action == kAllowRestrictedProtocols;
}

UrlPolicy JudgeOwnAction(unsigned long action, const CLSID* control) {
  if (action == kActiveXRun) {
    return control != nullptr && *control == CLSID_ShockwaveFlash ? UrlPolicy::kAllow : UrlPolicy::kDisallow;
  }
  switch (action) {
    case kActiveXOverrideObjectSafety:
    case kActiveXOverrideDataSafety:
    case kActiveXOverrideScriptSafety:
    case kActiveXConfirmNoObjectSafety:
    case kScriptOverrideSafety:
    case kHtmlUserDataSave:
      return UrlPolicy::kDisallow;
    default:
      break;
  }
  if (In(action, kDownloadFirst, kDownloadLast) || In(action, kShellInstallDesktopItems, kShellExecuteLowRisk) ||
      action == kShellRtfObjectsLoad) {
    return UrlPolicy::kDisallow;
  }
  return UrlPolicy::kDefault;
}

}  // namespace

bool IsPackageUrl(const web::PackageSite& site, std::wstring_view folder, std::wstring_view url) {
  // The empty document holds only what the package's pages write into it.
  if (url.size() == 11 && StartsIgnoringCase(url, L"about:blank")) return true;
  return IsPackageFile(site, folder, FileOfUrl(url));
}

UrlPolicy JudgeUrlAction(const web::PackageSite& site, std::wstring_view folder, std::wstring_view url,
                         unsigned long action, const CLSID* control) {
  if (IsPackageUrl(site, folder, url)) return JudgeOwnAction(action, control);
  return LoadsOrRuns(action) ? UrlPolicy::kDisallow : UrlPolicy::kDefault;
}

}  // namespace win32_backend
