#pragma once
// What a package page may do only as the user's own act: hand a URL to the
// user's programs, open a dialog, take the desktop's selection. The toolkit
// tells of the user's acts in the view (its own input events, which no page
// can make) and of the questions a page puts to the user; a page's request
// then goes through only on such an act, soon after it, and once.
//
// - A handoff to the desktop: a navigation that the user's click on a link
//   started (the engine's own mouse event), within kClickLifetime of the
//   click; or one of a URL that a question named, a question that came
//   within kClickLifetime of the user's click (the player asks so before a
//   movie opens a URL), within kQuestionLifetime of the question. A page
//   that keeps the question from being asked gets no handoff.
// - A dialog (printing): within kClickLifetime of the user's click.
// - Each click gives one of these at the most, and a question one handoff.
// - The selection: while a mouse button is down in the view, and within
//   kSelectionLifetime of the user's last button or key there.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/web/navigation_policy.h"

namespace web {

class UserActs {
 public:
  using Clock = std::chrono::steady_clock;

  static constexpr std::chrono::milliseconds kClickLifetime{2000};
  static constexpr std::chrono::seconds kQuestionLifetime{60};
  static constexpr std::chrono::milliseconds kSelectionLifetime{1000};

  // A mouse button went down or up in the view; up ends a click.
  void ButtonPressed(Clock::time_point at);
  void ButtonReleased(Clock::time_point at);
  void KeyPressed(Clock::time_point at);
  // The page put a question to the user (a confirmation) with this text.
  void QuestionAsked(std::string_view text, Clock::time_point at);

  // Whether `navigation`, which the navigation verdict hands to the
  // desktop, may go there now; it takes the act it goes on.
  bool TakeHandoff(const Navigation& navigation, Clock::time_point now);
  // Whether the page may open a dialog now; it takes the click.
  bool TakeDialog(Clock::time_point now);
  // Whether a selection made now is the user's.
  bool IsUserSelecting(Clock::time_point now) const;

 private:
  // The last click, while nothing has taken it and it is recent.
  bool HasFreshClick(Clock::time_point now) const;

  struct Question {
    std::string text;
    Clock::time_point at;
  };

  std::optional<Clock::time_point> m_click;  // the last click nothing has taken
  std::optional<Question> m_question;        // the last question on a click, while nothing has taken it
  bool m_bButtonDown = false;
  std::optional<Clock::time_point> m_lastInput;  // the last button or key
};

}  // namespace web
