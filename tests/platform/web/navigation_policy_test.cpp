// Where a package page may go, case by case: inside its own origin as it
// likes; to the user's browser or mail program only on the user's click;
// nowhere else.

#include <gtest/gtest.h>

#include "platform/web/navigation_policy.h"

namespace web {
namespace {

constexpr NavigationVerdict kFollow = NavigationVerdict::kFollow;
constexpr NavigationVerdict kDesktop = NavigationVerdict::kHandToDesktop;
constexpr NavigationVerdict kRefuse = NavigationVerdict::kRefuse;

struct VerdictCase {
  const char* label;
  const char* uri;  // {O}: the site's origin
  bool newWindow;
  bool userGesture;
  bool formSubmission;
  NavigationVerdict verdict;
};

class NavigationPolicyTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(NavigationPolicyTest, JudgesEachNavigation) {
  PackageSite site;
  ASSERT_TRUE(site.Serve(L"/tmp/ZQ1MB/index.html"));
  std::string uri = GetParam().uri;
  if (const std::size_t at = uri.find("{O}"); at != std::string::npos) uri.replace(at, 3, site.Origin());
  const Navigation navigation{uri, GetParam().newWindow, GetParam().userGesture, GetParam().formSubmission};
  EXPECT_EQ(JudgeNavigation(site, navigation), GetParam().verdict) << uri;
}

INSTANTIATE_TEST_SUITE_P(
    Navigations, NavigationPolicyTest,
    ::testing::Values(
        // Inside the package.
        VerdictCase{"OwnPage", "{O}/index.html", false, false, false, kFollow},
        VerdictCase{"OwnPageByClick", "{O}/second.html?a=1#top", false, true, false, kFollow},
        VerdictCase{"OwnForm", "{O}/answer.html?q=1", false, true, true, kFollow},
        VerdictCase{"EmptyFrame", "about:blank", false, false, false, kFollow},
        VerdictCase{"SourceFrame", "about:srcdoc", false, false, false, kFollow},
        // The user's clicks to the web and to mail.
        VerdictCase{"ClickedWebLink", "https://corvane.invalid/x", false, true, false, kDesktop},
        VerdictCase{"ClickedPlainWebLink", "http://corvane.invalid/x", false, true, false, kDesktop},
        VerdictCase{"ClickedMailLink", "mailto:someone@corvane.invalid", false, true, false, kDesktop},
        VerdictCase{"ClickedUpperCaseScheme", "HTTPS://corvane.invalid/x", false, true, false, kDesktop},
        VerdictCase{"ClickedNewWindow", "https://corvane.invalid/x", true, true, false, kDesktop},
        // Everything else.
        VerdictCase{"AutomaticWebPage", "https://corvane.invalid/x", false, false, false, kRefuse},
        VerdictCase{"AutomaticMail", "mailto:someone@corvane.invalid", false, false, false, kRefuse},
        VerdictCase{"FormToTheWeb", "https://corvane.invalid/form", false, true, true, kRefuse},
        VerdictCase{"AutomaticNewWindow", "https://corvane.invalid/x", true, false, false, kRefuse},
        VerdictCase{"NewWindowOfOwnPage", "{O}/index.html", true, true, false, kRefuse},
        VerdictCase{"ClickedFile", "file:///etc/passwd", false, true, false, kRefuse},
        VerdictCase{"ClickedFtp", "ftp://corvane.invalid/x", false, true, false, kRefuse},
        VerdictCase{"DataDocument", "data:text/html,<p>x", false, true, false, kRefuse},
        VerdictCase{"BlobDocument", "blob:{O}/2f1e", false, true, false, kRefuse},
        VerdictCase{"PlayerFile", "corvane-ruffle://player/ruffle.js", false, true, false, kRefuse},
        VerdictCase{"OtherPackage", "corvane-package://0123456789abcdef0123456789abcdef/index.html", false, true, false,
                    kRefuse},
        VerdictCase{"UnknownScheme", "corvane-unknown://x/y", false, true, false, kRefuse},
        VerdictCase{"SchemeLookAlike", "httpx://corvane.invalid/x", false, true, false, kRefuse}),
    [](const auto& info) { return std::string(info.param.label); });

// A site that serves nothing yet has no pages to follow.
TEST(NavigationPolicySiteTest, NothingIsInsideASiteThatServesNothing) {
  PackageSite site;
  EXPECT_EQ(JudgeNavigation(site, {site.Origin() + "/index.html"}), kRefuse);
}

}  // namespace
}  // namespace web
