#include "platform/web/navigation_policy.h"

#include "platform/web/ascii.h"
#include "platform/web/site_uri.h"

namespace web {
namespace {

bool IsForDesktop(std::string_view uri) {
  return HasScheme(uri, "http") || HasScheme(uri, "https") || HasScheme(uri, "mailto");
}

// A frame's first document, which is of its parent's origin.
bool IsEmptyDocument(std::string_view uri) { return uri == "about:blank" || uri == "about:srcdoc"; }

bool StartsWithNoCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (AsciiLower(text[i]) != start[i]) return false;
  }
  return true;
}

}  // namespace

NavigationVerdict JudgeNavigation(const PackageSite& site, const Navigation& navigation) {
  if (navigation.newWindow) {
    return navigation.userGesture && IsForDesktop(navigation.uri) ? NavigationVerdict::kHandToDesktop
                                                                  : NavigationVerdict::kRefuse;
  }
  if (site.Contains(navigation.uri) || IsEmptyDocument(navigation.uri)) return NavigationVerdict::kFollow;
  if (navigation.userGesture && !navigation.formSubmission && IsForDesktop(navigation.uri)) {
    return NavigationVerdict::kHandToDesktop;
  }
  return NavigationVerdict::kRefuse;
}

bool MayShowResponse(bool typeShown, std::string_view contentDisposition) {
  return typeShown && !StartsWithNoCase(contentDisposition, "attachment");
}

}  // namespace web
