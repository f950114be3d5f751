#pragma once
// The package's walls as the system's browser site asks for them: what
// content of a URL may do and which URLs are untrusted, answered by the
// URL verdict (win32_url_policy.h) for `site`, serving `folder` (the entry
// page's as the control names it, with its final separator). Both are
// read at each question, and must outlive the events.

#include <string>

#include "platform/web/package_site.h"
#include "platform/win32/system/system_browser.h"

namespace win32_backend {

void AnswerUrlQuestions(sys::BrowserEvents& events, const web::PackageSite& site, const std::wstring& folder);

}  // namespace win32_backend
