#include "platform/web/navigation_policy.h"

#include <algorithm>

#include "platform/web/ascii.h"
#include "platform/web/site_uri.h"

namespace web {
namespace {

bool IsForDesktop(std::string_view uri) {
  return HasScheme(uri, "http") || HasScheme(uri, "https") || HasScheme(uri, "mailto");
}

// A frame's first document, which is of its parent's origin, and a frame's
// own text.
constexpr std::string_view kEmptyDocument = "about:blank";
constexpr std::string_view kFrameSource = "about:srcdoc";

bool StartsWithNoCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && AsciiEqualNoCase(text.substr(0, start.size()), start);
}

}  // namespace

NavigationVerdict JudgeNavigation(const PackageSite& site, const Navigation& navigation) {
  const bool usersAct = navigation.userGesture || navigation.clickedLink;
  if (navigation.newWindow) {
    return usersAct && IsForDesktop(navigation.uri) ? NavigationVerdict::kHandToDesktop : NavigationVerdict::kRefuse;
  }
  if (site.Contains(navigation.uri) || navigation.uri == kFrameSource) return NavigationVerdict::kFollow;
  // The view's first document and a frame's; once the package's page has
  // loaded, an empty document would only take it away.
  if (navigation.uri == kEmptyDocument) {
    return navigation.pageLoaded ? NavigationVerdict::kRefuse : NavigationVerdict::kFollow;
  }
  if (usersAct && !navigation.formSubmission && IsForDesktop(navigation.uri)) return NavigationVerdict::kHandToDesktop;
  return NavigationVerdict::kRefuse;
}

std::string DesktopUri(std::string_view uri) {
  if (!HasScheme(uri, "mailto")) return std::string(uri);
  std::string_view rest = uri.substr(std::string_view("mailto:").size());
  rest = rest.substr(0, rest.find('#'));
  // The address ends where the fields begin; a '&' there would start one
  // for some programs.
  const std::size_t fields = rest.find('?');
  const std::string_view address = rest.substr(0, std::min(fields, rest.find('&')));
  std::string result = "mailto:" + std::string(address);
  if (fields == std::string_view::npos) return result;
  bool subject = false;
  bool body = false;
  char separator = '?';
  std::string_view list = rest.substr(fields + 1);
  while (!list.empty()) {
    const std::size_t end = list.find('&');
    const std::string_view field = list.substr(0, end);
    list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    // Each once, by its name however it is written.
    const std::string name = PercentDecoded(field.substr(0, field.find('='))).value_or(std::string());
    bool* seen = nullptr;
    if (AsciiEqualNoCase(name, "subject")) seen = &subject;
    if (AsciiEqualNoCase(name, "body")) seen = &body;
    if (seen == nullptr || *seen) continue;
    *seen = true;
    result += separator;
    result += field;
    separator = '&';
  }
  return result;
}

bool MayShowResponse(bool typeShown, std::string_view contentDisposition) {
  return typeShown && !StartsWithNoCase(contentDisposition, "attachment");
}

}  // namespace web
