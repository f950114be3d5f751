// Where a package page may go, case by case: inside its own origin as it
// likes; to the user's browser or mail program only on the user's click;
// nowhere else.

#include <gtest/gtest.h>

#include "platform/web/navigation_policy.h"
#include "tests/common/case_name.h"
#include "tests/common/temp_dir.h"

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
  bool clickedLink = false;
  bool pageLoaded = false;
};

class NavigationPolicyTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(NavigationPolicyTest, JudgesEachNavigation) {
  PackageSite site;
  // An extraction directory's page, by this system's kind of path.
  ASSERT_TRUE(site.Serve(corvane_test::kPosix ? L"/tmp/ZQ1MB/index.html" : L"C:\\Temp\\ZQ1MB\\index.html"));
  std::string uri = GetParam().uri;
  if (const std::size_t at = uri.find("{O}"); at != std::string::npos) uri.replace(at, 3, site.Origin());
  const Navigation navigation{uri,
                              GetParam().newWindow,
                              GetParam().userGesture,
                              GetParam().formSubmission,
                              GetParam().clickedLink,
                              GetParam().pageLoaded};
  EXPECT_EQ(JudgeNavigation(site, navigation), GetParam().verdict) << uri;
}

INSTANTIATE_TEST_SUITE_P(
    Navigations, NavigationPolicyTest,
    ::testing::Values(
        // Inside the package.
        VerdictCase{"OwnPage", "{O}/index.html", false, false, false, kFollow},
        VerdictCase{"OwnPageByClick", "{O}/second.html?a=1#top", false, true, false, kFollow},
        VerdictCase{"OwnForm", "{O}/answer.html?q=1", false, true, true, kFollow},
        VerdictCase{"EmptyFirstDocument", "about:blank", false, false, false, kFollow},
        VerdictCase{"SourceFrame", "about:srcdoc", false, false, false, kFollow},
        VerdictCase{"SourceFrameOfLoadedPage", "about:srcdoc", false, false, false, kFollow, false, true},
        VerdictCase{"OwnPageOfLoadedPage", "{O}/second.html", false, false, false, kFollow, false, true},
        // The user's clicks to the web and to mail.
        VerdictCase{"ClickedWebLink", "https://corvane.invalid/x", false, true, false, kDesktop},
        VerdictCase{"ClickedPlainWebLink", "http://corvane.invalid/x", false, true, false, kDesktop},
        VerdictCase{"ClickedMailLink", "mailto:someone@corvane.invalid", false, true, false, kDesktop},
        VerdictCase{"ClickedUpperCaseScheme", "HTTPS://corvane.invalid/x", false, true, false, kDesktop},
        VerdictCase{"ClickedNewWindow", "https://corvane.invalid/x", true, true, false, kDesktop},
        VerdictCase{"ClickedLink", "https://corvane.invalid/x", false, true, false, kDesktop, true},
        VerdictCase{"ClickedLinkToNewWindow", "mailto:a@corvane.invalid", true, true, false, kDesktop, true},
        // Everything else.
        VerdictCase{"AutomaticWebPage", "https://corvane.invalid/x", false, false, false, kRefuse},
        VerdictCase{"AutomaticMail", "mailto:someone@corvane.invalid", false, false, false, kRefuse},
        VerdictCase{"FormToTheWeb", "https://corvane.invalid/form", false, true, true, kRefuse},
        VerdictCase{"AutomaticNewWindow", "https://corvane.invalid/x", true, false, false, kRefuse},
        // The package's page is not taken away by an empty document.
        VerdictCase{"EmptyDocumentOfLoadedPage", "about:blank", false, false, false, kRefuse, false, true},
        VerdictCase{"ClickedEmptyDocumentOfLoadedPage", "about:blank", false, true, false, kRefuse, true, true},
        VerdictCase{"EmptyWindow", "about:blank", true, true, false, kRefuse, true},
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
    corvane_test::CaseName{});

// A mail link goes to the mail program with its address, its subject and
// its body, and nothing else it might take: files to attach, other
// recipients, fields of its own.
struct MailCase {
  const char* uri;
  const char* given;
};

TEST(DesktopUriTest, GivesMailLinksTheirAddressSubjectAndBodyOnly) {
  const MailCase cases[] = {
      {"mailto:someone@corvane.invalid", "mailto:someone@corvane.invalid"},
      {"mailto:someone@corvane.invalid?subject=Hi%20there&body=Line%0Atwo",
       "mailto:someone@corvane.invalid?subject=Hi%20there&body=Line%0Atwo"},
      {"mailto:someone@corvane.invalid?attach=/etc/passwd&subject=Hi", "mailto:someone@corvane.invalid?subject=Hi"},
      {"MAILTO:a@corvane.invalid?Attachment=%2Fetc%2Fpasswd&BODY=b&cc=c@corvane.invalid&bcc=d@corvane.invalid",
       "mailto:a@corvane.invalid?BODY=b"},
      {"mailto:a@corvane.invalid?subject=one&subject=two&%61ttach=x&%62ody=b",
       "mailto:a@corvane.invalid?subject=one&%62ody=b"},
      {"mailto:a@corvane.invalid&attach=/etc/passwd", "mailto:a@corvane.invalid"},
      {"mailto:a@corvane.invalid?to=b@corvane.invalid&x-attach=1&subject", "mailto:a@corvane.invalid?subject"},
      {"mailto:?subject=s#attach=x", "mailto:?subject=s"},
      {"mailto:a@corvane.invalid?", "mailto:a@corvane.invalid"},
  };
  for (const MailCase& c : cases) EXPECT_EQ(DesktopUri(c.uri), c.given) << c.uri;
  // The web's addresses as they are.
  EXPECT_EQ(DesktopUri("https://corvane.invalid/x?attach=1#y"), "https://corvane.invalid/x?attach=1#y");
}

// A site that serves nothing yet has no pages to follow.
TEST(NavigationPolicySiteTest, NothingIsInsideASiteThatServesNothing) {
  PackageSite site;
  EXPECT_EQ(JudgeNavigation(site, {site.Origin() + "/index.html"}), kRefuse);
}

}  // namespace
}  // namespace web
