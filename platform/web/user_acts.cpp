#include "platform/web/user_acts.h"

namespace web {
namespace {

// Whether `text` names `url` whole: not as the start of a longer one. An
// address that the engine gave a final slash may be named without it.
bool NamesUrl(std::string_view text, std::string_view url) {
  for (std::string_view name : {url, url.ends_with('/') ? url.substr(0, url.size() - 1) : std::string_view()}) {
    if (name.empty()) continue;
    for (std::size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
      const std::size_t end = at + name.size();
      if (end == text.size() || std::string_view(" \t\r\n\"'<>").find(text[end]) != std::string_view::npos) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

void UserActs::ButtonPressed(Clock::time_point at) {
  m_bButtonDown = true;
  m_lastInput = at;
}

void UserActs::ButtonReleased(Clock::time_point at) {
  m_bButtonDown = false;
  m_lastInput = at;
  m_click = at;
}

void UserActs::KeyPressed(Clock::time_point at) { m_lastInput = at; }

void UserActs::QuestionAsked(std::string_view text, Clock::time_point at) {
  if (!HasFreshClick(at)) return;
  m_click.reset();
  m_question = Question{std::string(text), at};
}

bool UserActs::HasFreshClick(Clock::time_point now) const {
  return m_click && now >= *m_click && now - *m_click <= kClickLifetime;
}

bool UserActs::TakeHandoff(const Navigation& navigation, Clock::time_point now) {
  if (navigation.clickedLink) {
    if (!HasFreshClick(now)) return false;
    m_click.reset();
    return true;
  }
  // The URL that the user was asked about, and only that.
  if (!navigation.userGesture || !m_question || now < m_question->at || now - m_question->at > kQuestionLifetime ||
      !NamesUrl(m_question->text, navigation.uri)) {
    return false;
  }
  m_question.reset();
  return true;
}

bool UserActs::TakeDialog(Clock::time_point now) {
  if (!HasFreshClick(now)) return false;
  m_click.reset();
  return true;
}

bool UserActs::IsUserSelecting(Clock::time_point now) const {
  return m_bButtonDown || (m_lastInput && now >= *m_lastInput && now - *m_lastInput <= kSelectionLifetime);
}

}  // namespace web
