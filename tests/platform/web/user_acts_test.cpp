// What a page may do only as the user's act: each case is a page's request
// some time after what the user did, or without it.

#include "platform/web/user_acts.h"

#include <gtest/gtest.h>

namespace web {
namespace {

using Clock = UserActs::Clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr char kUrl[] = "https://corvane.invalid/movie";
// The player's question before a movie opens a URL.
constexpr char kQuestion[] = "The SWF file wants to open the website https://corvane.invalid/movie";

const Clock::time_point kStart = Clock::time_point() + std::chrono::hours(1);

void Click(UserActs& acts, Clock::time_point at) {
  acts.ButtonPressed(at - milliseconds(80));
  acts.ButtonReleased(at);
}

Navigation LinkClick(const char* uri = kUrl) { return Navigation{uri, false, true, false, true}; }
Navigation Scripted(const char* uri = kUrl) { return Navigation{uri, true, true, false, false}; }

TEST(UserActsTest, AClickOnALinkHandsOverOnceAndSoon) {
  UserActs acts;
  EXPECT_FALSE(acts.TakeHandoff(LinkClick(), kStart)) << "no click yet";
  Click(acts, kStart);
  EXPECT_TRUE(acts.TakeHandoff(LinkClick(), kStart + milliseconds(300)));
  EXPECT_FALSE(acts.TakeHandoff(LinkClick(), kStart + milliseconds(310))) << "one handoff a click";
  Click(acts, kStart + seconds(5));
  EXPECT_FALSE(acts.TakeHandoff(LinkClick(), kStart + seconds(5) + UserActs::kClickLifetime + milliseconds(1)))
      << "long after the click";
  Click(acts, kStart + seconds(10));
  EXPECT_FALSE(acts.TakeHandoff(LinkClick(), kStart + seconds(10) - milliseconds(1))) << "before the click";
}

// What a page's script asks for on a click (on plain text, on a key, in a
// timer after it) is no link the user clicked: it goes nowhere.
TEST(UserActsTest, AScriptsNavigationGoesNowhereWithoutAQuestion) {
  UserActs acts;
  Click(acts, kStart);
  EXPECT_FALSE(acts.TakeHandoff(Scripted(), kStart + milliseconds(10)));
  acts.KeyPressed(kStart + seconds(1));
  EXPECT_FALSE(acts.TakeHandoff(Scripted(), kStart + seconds(1)));
  // The click is still there for a link.
  EXPECT_TRUE(acts.TakeHandoff(LinkClick(), kStart + milliseconds(600)));
}

// The player asks before a movie opens a URL; the user's answer takes its
// time. A question on a click lets that one URL go, once.
TEST(UserActsTest, AQuestionOnAClickLetsTheURLItNamesGoOnce) {
  UserActs acts;
  Click(acts, kStart);
  acts.QuestionAsked(kQuestion, kStart + milliseconds(200));
  EXPECT_FALSE(acts.TakeHandoff(Scripted("https://corvane.invalid/movie2"), kStart + seconds(4)))
      << "another URL than the one asked about";
  EXPECT_FALSE(acts.TakeHandoff(Scripted("https://corvane.invalid/mov"), kStart + seconds(4)))
      << "the start of the one asked about";
  EXPECT_FALSE(acts.TakeHandoff(Navigation{kUrl, true, false}, kStart + seconds(4))) << "outside the user's gesture";
  EXPECT_TRUE(acts.TakeHandoff(Scripted(), kStart + seconds(4)));
  EXPECT_FALSE(acts.TakeHandoff(Scripted(), kStart + seconds(5))) << "one handoff a question";
  EXPECT_FALSE(acts.TakeHandoff(LinkClick(), kStart + seconds(1))) << "the click went to the question";
  EXPECT_FALSE(acts.TakeDialog(kStart + seconds(1)));
}

TEST(UserActsTest, AQuestionWithoutAClickLetsNothingGo) {
  UserActs acts;
  acts.QuestionAsked(kQuestion, kStart);
  EXPECT_FALSE(acts.TakeHandoff(Scripted(), kStart + seconds(1)));
  Click(acts, kStart + seconds(10));
  acts.QuestionAsked(kQuestion, kStart + seconds(10) + UserActs::kClickLifetime + milliseconds(1));
  EXPECT_FALSE(acts.TakeHandoff(Scripted(), kStart + seconds(15))) << "a question long after the click";
  Click(acts, kStart + seconds(20));
  acts.QuestionAsked(kQuestion, kStart + seconds(20));
  EXPECT_FALSE(acts.TakeHandoff(Scripted(), kStart + seconds(20) + UserActs::kQuestionLifetime + seconds(1)))
      << "long after the question";
}

// The engine may give an address a final slash that the question did not
// have.
TEST(UserActsTest, AQuestionNamesAnAddressWithoutItsFinalSlash) {
  UserActs acts;
  Click(acts, kStart);
  acts.QuestionAsked("The SWF file wants to open the website http://corvane.invalid", kStart);
  EXPECT_TRUE(acts.TakeHandoff(Scripted("http://corvane.invalid/"), kStart + seconds(1)));
}

TEST(UserActsTest, ADialogOpensOncePerClickAndSoon) {
  UserActs acts;
  EXPECT_FALSE(acts.TakeDialog(kStart));
  Click(acts, kStart);
  EXPECT_TRUE(acts.TakeDialog(kStart + milliseconds(500)));
  EXPECT_FALSE(acts.TakeDialog(kStart + milliseconds(900))) << "again after the dialog was closed";
  EXPECT_FALSE(acts.TakeHandoff(LinkClick(), kStart + milliseconds(900))) << "the click went to the dialog";
  acts.KeyPressed(kStart + seconds(1));
  EXPECT_FALSE(acts.TakeDialog(kStart + seconds(1))) << "a key is no click";
  Click(acts, kStart + seconds(2));
  EXPECT_FALSE(acts.TakeDialog(kStart + seconds(2) + UserActs::kClickLifetime + milliseconds(1)));
}

TEST(UserActsTest, ASelectionIsTheUsersOnlyWhileTheUserActs) {
  UserActs acts;
  EXPECT_FALSE(acts.IsUserSelecting(kStart));
  acts.ButtonPressed(kStart);
  EXPECT_TRUE(acts.IsUserSelecting(kStart + seconds(30))) << "dragging over text";
  acts.ButtonReleased(kStart + seconds(30));
  EXPECT_TRUE(acts.IsUserSelecting(kStart + seconds(30) + UserActs::kSelectionLifetime));
  EXPECT_FALSE(acts.IsUserSelecting(kStart + seconds(30) + UserActs::kSelectionLifetime + milliseconds(1)));
  acts.KeyPressed(kStart + seconds(60));
  EXPECT_TRUE(acts.IsUserSelecting(kStart + seconds(60) + milliseconds(100)));
  EXPECT_FALSE(acts.IsUserSelecting(kStart + seconds(62)));
}

}  // namespace
}  // namespace web
