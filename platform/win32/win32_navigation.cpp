/*
 * Decides whether a URL from the browser control names a file that the package serves. LocalPathOf
 * turns the URL into a path, SiteUriOf turns a path in the right folder into the site's URI, and
 * the site then says whether it has that file. MayShowInPackage also puts the URI to the
 * navigation rules.
 */
#include "platform/win32/win32_navigation.h"

#include <utility>

#include "platform/os/text.h"
#include "platform/web/navigation_policy.h"
#include "platform/web/site_uri.h"

namespace win32_backend {
namespace {

constexpr std::wstring_view kFileScheme = L"file:";

// Folds only A to Z; other letters must match exactly.
wchar_t Lower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// The system's file names ignore letter case; the folder is compared so.
bool SameIgnoringCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// The site's URI of the local file `path` when it names a file directly in
// the folder: the site takes the name from there, and refuses a name that
// is none (a folder part, "..", a device's).
std::optional<std::string> SiteUriOf(const web::PackageSite& site, std::wstring_view folder, const std::wstring& path) {
  const std::size_t separator = path.rfind(L'\\');
  // The part up to and including the last separator must equal the folder, so a file in a
  // subfolder is refused: "C:\pkg\sub\a.html" gives "C:\pkg\sub\", not "C:\pkg\".
  if (separator == std::wstring::npos || !SameIgnoringCase(std::wstring_view(path).substr(0, separator + 1), folder)) {
    return std::nullopt;
  }
  return site.Origin() + "/" + web::EscapedFileName(os::ToNativeName(path.substr(separator + 1)));
}

}  // namespace

std::optional<std::wstring> LocalPathOf(std::wstring_view url) {
  if (url.size() >= 3 && url[1] == L':' && (url[2] == L'\\' || url[2] == L'/')) return std::wstring(url);
  if (url.size() < kFileScheme.size() || !SameIgnoringCase(url.substr(0, kFileScheme.size()), kFileScheme)) {
    return std::nullopt;
  }
  std::wstring_view rest = url.substr(kFileScheme.size());
  while (!rest.empty() && rest.front() == L'/') rest.remove_prefix(1);
  // Decoding comes before the slashes are turned, so an escaped slash also becomes a separator:
  // "a%2Fb.html" ends as "a\b.html" and cannot pass as one file name.
  const std::optional<std::string> decoded = web::PercentDecoded(os::ToUtf8(rest));
  if (!decoded) return std::nullopt;
  std::wstring path = os::FromUtf8(*decoded);
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  return path;
}

bool IsPackageFile(const web::PackageSite& site, std::wstring_view folder, std::wstring_view url) {
  const std::optional<std::wstring> path = LocalPathOf(url);
  if (!path) return false;
  const std::optional<std::string> uri = SiteUriOf(site, folder, *path);
  return uri && site.FileFor(*uri).has_value();
}

bool MayShowInPackage(const web::PackageSite& site, std::wstring_view folder, bool pageLoaded, std::wstring_view url) {
  std::string uri = os::ToUtf8(url);
  if (const std::optional<std::wstring> path = LocalPathOf(url)) {
    std::optional<std::string> own = SiteUriOf(site, folder, *path);
    if (!own) return false;
    // The rules below see the site's URI for a local file, and any other URL as it came.
    uri = std::move(*own);
  }
  web::Navigation navigation;
  navigation.uri = uri;
  navigation.pageLoaded = pageLoaded;
  if (web::JudgeNavigation(site, navigation) != web::NavigationVerdict::kFollow) return false;
  // The rules' consent is not enough: the site must also have a file for the URI.
  return site.FileFor(uri).has_value();
}

}  // namespace win32_backend
