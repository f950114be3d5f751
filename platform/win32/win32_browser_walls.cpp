/*
 * Translates between the system layer's types and the URL verdict's, so that the browser's
 * security questions are answered by JudgeUrlAction and IsUntrustedUrl.
 */
#include "platform/win32/win32_browser_walls.h"

#include "platform/com/guarded.h"
#include "platform/win32/win32_url_policy.h"

namespace win32_backend {
namespace {

sys::ActionPolicy PolicyOf(UrlPolicy policy) {
  switch (policy) {
    case UrlPolicy::kDefault:
      return sys::ActionPolicy::kDefault;
    case UrlPolicy::kAllow:
      return sys::ActionPolicy::kAllow;
    case UrlPolicy::kDisallow:
      return sys::ActionPolicy::kDisallow;
  }
  // A policy value outside the enumerators is refused.
  return sys::ActionPolicy::kDisallow;
}

CLSID ClassOf(const sys::ControlClass& control) {
  CLSID clsid{};
  clsid.Data1 = control.data1;
  clsid.Data2 = control.data2;
  clsid.Data3 = control.data3;
  for (int i = 0; i < 8; ++i) clsid.Data4[i] = control.data4[i];
  return clsid;
}

}  // namespace

// Nothing of a verdict may leave into the control's question: one that
// fails refuses.
void AnswerUrlQuestions(sys::BrowserEvents& events, const web::PackageSite& site, const std::wstring& folder) {
  events.urlAction = [&site, &folder](const std::wstring& url, unsigned long action, const sys::ControlClass* control) {
    // This stands if the guarded body fails before it assigns a verdict.
    UrlPolicy policy = UrlPolicy::kDisallow;
    com::Guarded([&] {
      const CLSID clsid = control != nullptr ? ClassOf(*control) : CLSID{};
      // A question without a control passes null rather than the zeroed class, so the verdict can
      // tell the two apart.
      policy = JudgeUrlAction(site, folder, url, action, control != nullptr ? &clsid : nullptr);
      return S_OK;
    });
    return PolicyOf(policy);
  };
  events.untrusted = [&site, &folder](const std::wstring& url) {
    // S_FALSE alone means the package's own; a failure status differs from it, and so the URL
    // counts as untrusted.
    return com::Guarded([&] { return IsUntrustedUrl(site, folder, url) ? S_OK : S_FALSE; }) != S_FALSE;
  };
}

}  // namespace win32_backend
