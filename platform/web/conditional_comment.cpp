/*
 * Decides whether the condition of a conditional comment holds. EvaluateCondition has the text
 * split into tokens, and Parser walks them once by recursive descent, computing the result as it
 * goes. An empty optional means malformed throughout and is passed up unchanged, so it must not be
 * confused with a condition that is false. Versions stay text and are compared as text with the
 * engine's, without a conversion to numbers.
 */
#include "platform/web/conditional_comment.h"

#include <string>
#include <vector>

#include "platform/web/ascii.h"

namespace web {
namespace {

// The document mode the pages were written for.
constexpr int kEngineMajorVersion = 7;

enum class TokenKind { kWord, kNumber, kNot, kAnd, kOr, kOpen, kClose };

struct Token {
  TokenKind kind;
  std::string text;  // words in lower case; numbers as written
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::optional<std::vector<Token>> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (IsBlank(c)) {
      ++i;
    } else if (IsLetter(c)) {
      // Digits join a word once it has begun, so "IE7" is one feature name and not "IE" with a
      // version.
      std::string word;
      while (i < text.size() && (IsLetter(text[i]) || IsDigit(text[i]))) word += AsciiLower(text[i++]);
      tokens.push_back({TokenKind::kWord, word});
    } else if (IsDigit(c)) {
      std::string number;
      while (i < text.size() && IsDigit(text[i])) number += text[i++];
      if (i < text.size() && text[i] == '.') {
        number += text[i++];
        if (i == text.size() || !IsDigit(text[i])) return std::nullopt;  // "7."
        while (i < text.size() && IsDigit(text[i])) number += text[i++];
      }
      // "7.0.1" and "7x" are no numbers.
      if (i < text.size() && (text[i] == '.' || IsLetter(text[i]))) return std::nullopt;
      tokens.push_back({TokenKind::kNumber, number});
    } else {
      TokenKind kind;
      switch (c) {
        case '!':
          kind = TokenKind::kNot;
          break;
        case '&':
          kind = TokenKind::kAnd;
          break;
        case '|':
          kind = TokenKind::kOr;
          break;
        case '(':
          kind = TokenKind::kOpen;
          break;
        case ')':
          kind = TokenKind::kClose;
          break;
        default:
          return std::nullopt;
      }
      tokens.push_back({kind, std::string(1, c)});
      ++i;
    }
  }
  return tokens;
}

// -1, 0 or 1 as `version` is below, equal to or above the engine's.
int CompareWithEngine(const std::string& version) {
  // Comparing text keeps long versions from overflowing. Leading zeros go first, so "007" equals
  // "7" and "0" becomes empty; then a shorter number is smaller, and at equal length text order is
  // number order: "10" is above "7". With equal whole parts, a digit other than 0 in the fraction
  // puts the version above: "7.5" gives 1, "7.00" gives 0.
  const std::size_t dot = version.find('.');
  std::string whole = version.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? std::string() : version.substr(dot + 1);
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  const std::string engine = std::to_string(kEngineMajorVersion);
  if (whole.size() != engine.size()) return whole.size() < engine.size() ? -1 : 1;
  if (whole != engine) return whole < engine ? -1 : 1;
  return fraction.find_first_not_of('0') == std::string::npos ? 0 : 1;
}

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : m_tokens(std::move(tokens)) {}

  std::optional<bool> ParseWhole() {
    const std::optional<bool> value = ParseOr();
    // Leftover tokens make the condition malformed, as in "IE 7 8".
    if (!value || m_next != m_tokens.size()) return std::nullopt;
    return value;
  }

 private:
  bool At(TokenKind kind) const { return m_next < m_tokens.size() && m_tokens[m_next].kind == kind; }

  std::optional<bool> ParseOr() {
    std::optional<bool> value = ParseAnd();
    // `value` is tested here for being present, not for being true. The right side is parsed even
    // after a true left, because a malformed one voids the whole: "true | (" has no value.
    while (value && At(TokenKind::kOr)) {
      ++m_next;
      const std::optional<bool> right = ParseAnd();
      if (!right) return std::nullopt;
      value = *value || *right;
    }
    return value;
  }

  std::optional<bool> ParseAnd() {
    std::optional<bool> value = ParseUnary();
    while (value && At(TokenKind::kAnd)) {
      ++m_next;
      const std::optional<bool> right = ParseUnary();
      if (!right) return std::nullopt;
      value = *value && *right;
    }
    return value;
  }

  std::optional<bool> ParseUnary() {
    // Binds to the next unary alone: "!IE 7 & true" negates "IE 7" before the "&" applies.
    if (At(TokenKind::kNot)) {
      ++m_next;
      const std::optional<bool> operand = ParseUnary();
      if (!operand) return std::nullopt;
      return !*operand;
    }
    if (At(TokenKind::kOpen)) {
      ++m_next;
      const std::optional<bool> inner = ParseOr();
      if (!inner || !At(TokenKind::kClose)) return std::nullopt;
      ++m_next;
      return inner;
    }
    return ParseTerm();
  }

  std::optional<bool> ParseTerm() {
    if (!At(TokenKind::kWord)) return std::nullopt;
    std::string word = m_tokens[m_next++].text;
    if (word == "true" || word == "false") return word == "true";
    std::string comparison;
    if (word == "lt" || word == "lte" || word == "gt" || word == "gte") {
      comparison = word;
      if (!At(TokenKind::kWord)) return std::nullopt;
      word = m_tokens[m_next++].text;
      if (word == "true" || word == "false") return std::nullopt;
    }
    std::optional<std::string> version;
    if (At(TokenKind::kNumber)) version = m_tokens[m_next++].text;
    // Checked before the feature is looked at, so "gt mso" is malformed while "gt mso 9" is false.
    if (!comparison.empty() && !version) return std::nullopt;
    if (word != "ie") return false;
    if (!version) return true;
    const int order = CompareWithEngine(*version);  // the written version against ours, reversed below
    if (comparison.empty()) return order == 0;
    if (comparison == "lt") return order > 0;  // 7 < version
    if (comparison == "lte") return order >= 0;
    if (comparison == "gt") return order < 0;
    return order <= 0;  // gte
  }

  std::vector<Token> m_tokens;
  std::size_t m_next = 0;
};

}  // namespace

std::optional<bool> EvaluateCondition(std::string_view condition) {
  // The limit also bounds the recursion in Parser, as a nested "!" or "(" uses up a character of
  // the text.
  if (condition.size() > kMaxConditionLength) return std::nullopt;
  std::optional<std::vector<Token>> tokens = Tokenize(condition);
  if (!tokens || tokens->empty()) return std::nullopt;
  return Parser(std::move(*tokens)).ParseWhole();
}

}  // namespace web
