#pragma once
// Where the system's browser control may go: the verdict of the package
// site's rules (web/navigation_policy.h) on a URL as the control names it.
// A local file is named by a plain path ("C:\folder\page.html") or a file
// URL ("file:///C:/folder/page.html"); it may be shown only when it is a
// regular file directly in the folder of the entry page that the site
// serves, as the site would serve it. Nothing else may be shown.

#include <optional>
#include <string>
#include <string_view>

#include "platform/web/package_site.h"

namespace win32_backend {

// The plain path that the control's URL of a local file names, its escapes
// decoded and its slashes the system's separators; nothing for a URL of
// anything else.
std::optional<std::wstring> LocalPathOf(std::wstring_view url);

// Whether `url`, as the control names it, is a regular file directly in
// `folder` (with its final separator) that `site` serves.
bool IsPackageFile(const web::PackageSite& site, std::wstring_view folder, std::wstring_view url);

// Whether the control may go to `url`, for `site` serving `folder` (the
// entry page's, with its final separator), once the package's page has
// loaded or not.
bool MayShowInPackage(const web::PackageSite& site, std::wstring_view folder, bool pageLoaded, std::wstring_view url);

}  // namespace win32_backend
