/*
 * Turns the bytes of a script block into a flat list of tokens in one forward pass. Run calls Next
 * until the source is used up or an error is set; Next looks at the character in front and hands
 * over to the reader for that kind of word, which pushes a token and moves m_pos past it. The
 * readers share m_line, which gives tokens and errors their line, and m_space, which remembers a
 * blank until the next Push stores it. The last token also matters: it decides whether some
 * comment forms may begin and whether a dot starts a number.
 */
#include "platform/web/vbscript_lexer.h"

#include <charconv>
#include <cmath>

#include "platform/web/ascii.h"

namespace web::vbscript {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}
bool IsNameChar(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }
int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  const char lower = AsciiLower(c);
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The longest name the engine took.
constexpr std::size_t kMaxName = 255;

class Lexer {
 public:
  explicit Lexer(std::string_view source) : m_s(source) {}

  // Good for one call, since the result is moved out. The end token is added after an error too,
  // so the list is never empty.
  Lexed Run() {
    while (!m_result.error && m_pos < m_s.size()) Next();
    Token end;
    end.kind = Token::Kind::kEnd;
    end.line = m_line;
    m_result.tokens.push_back(end);
    return std::move(m_result);
  }

 private:
  char At(std::size_t at) const { return at < m_s.size() ? m_s[at] : '\0'; }

  bool AtStatementStart() const {
    return m_result.tokens.empty() || m_result.tokens.back().kind == Token::Kind::kEndOfStatement;
  }

  void Fail(std::string message) { m_result.error = Diagnostic{m_line, std::move(message)}; }

  // The returned reference lets the caller fill in number or bracketed; it holds until the next
  // Push, which may move the vector's elements.
  Token& Push(Token::Kind kind, std::string text) {
    Token token;
    token.kind = kind;
    token.text = std::move(text);
    token.line = m_line;
    token.spaceBefore = m_space;
    m_space = false;
    m_result.tokens.push_back(std::move(token));
    return m_result.tokens.back();
  }

  void SkipToLineEnd() {
    while (m_pos < m_s.size() && m_s[m_pos] != '\n' && m_s[m_pos] != '\r') ++m_pos;
  }

  void LineBreak() {
    if (m_s[m_pos] == '\r' && At(m_pos + 1) == '\n') ++m_pos;
    ++m_pos;
    // Pushed before m_line grows, so the end of a statement carries the number of the line that it
    // closes.
    Push(Token::Kind::kEndOfStatement, "\n");
    ++m_line;
  }

  void Next() {
    const char c = m_s[m_pos];
    if (IsBlank(c)) {
      ++m_pos;
      m_space = true;
      return;
    }
    if (c == '\n' || c == '\r') return LineBreak();
    if (c == '\'') return SkipToLineEnd();
    // Tested before the operators, or "-->" would be read as a minus sign. Inside a statement
    // these characters keep their ordinary meaning.
    if (AtStatementStart() &&
        (m_s.substr(m_pos, 4) == "<!--" || m_s.substr(m_pos, 3) == "-->" || m_s.substr(m_pos, 2) == "//")) {
      return SkipToLineEnd();
    }
    if (c == ':') {
      ++m_pos;
      Push(Token::Kind::kEndOfStatement, ":");
      return;
    }
    // A name such as "a_" has taken its own underscore already, so one that arrives here after a
    // blank, with no name character behind it, continues the line. Other underscores fall through
    // to Symbol and fail.
    if (c == '_' && !IsNameChar(At(m_pos + 1)) && (m_space || m_pos == 0)) return Continuation();
    if (IsLetter(c)) return Name();
    if (c == '[') return BracketedName();
    if (IsDigit(c) || (c == '.' && IsDigit(At(m_pos + 1)) && !FollowsOperand())) return Number();
    if (c == '"') return String();
    if (c == '#') return Date();
    if (c == '&' && (AsciiLower(At(m_pos + 1)) == 'h' || AsciiLower(At(m_pos + 1)) == 'o') && RadixNumber()) return;
    return Symbol();
  }

  // Whether the last token ends an operand, after which "." is a member.
  bool FollowsOperand() const {
    // In "a.5" the dot is a member access and goes to Symbol; in "a .5" the blank makes it the
    // number 0.5.
    if (m_result.tokens.empty() || m_space) return false;
    const Token& last = m_result.tokens.back();
    return last.kind == Token::Kind::kName || (last.kind == Token::Kind::kSymbol && last.text == ")");
  }

  void Continuation() {
    std::size_t at = m_pos + 1;
    while (IsBlank(At(at))) ++at;
    if (at < m_s.size() && m_s[at] != '\n' && m_s[at] != '\r') return Fail("Invalid character '_'");
    if (At(at) == '\r' && At(at + 1) == '\n') ++at;
    m_pos = at + 1;
    ++m_line;
    m_space = true;
  }

  void Name() {
    const std::size_t start = m_pos;
    while (m_pos < m_s.size() && IsNameChar(m_s[m_pos])) ++m_pos;
    if (m_pos - start > kMaxName) return Fail("Identifier too long");
    const std::string_view name = m_s.substr(start, m_pos - start);
    // The whole word is read first, so "Remove" is not taken for Rem. The line break stays unread
    // and still ends the statement.
    if (AtStatementStart() && LowerName(name) == "rem") return SkipToLineEnd();
    Push(Token::Kind::kName, std::string(name));
  }

  void BracketedName() {
    const std::size_t end = m_s.find_first_of("]\r\n", m_pos);
    if (end == std::string_view::npos || m_s[end] != ']') return Fail("Expected ']'");
    if (end - m_pos - 1 > kMaxName) return Fail("Identifier too long");
    Push(Token::Kind::kName, std::string(m_s.substr(m_pos + 1, end - m_pos - 1))).bracketed = true;
    m_pos = end + 1;
  }

  void Number() {
    const std::size_t start = m_pos;
    while (IsDigit(At(m_pos))) ++m_pos;
    if (At(m_pos) == '.') {
      ++m_pos;
      while (IsDigit(At(m_pos))) ++m_pos;
    }
    if (AsciiLower(At(m_pos)) == 'e') {
      std::size_t at = m_pos + 1;
      if (At(at) == '+' || At(at) == '-') ++at;
      if (IsDigit(At(at))) {
        while (IsDigit(At(at))) ++at;
        m_pos = at;
      }
    }
    if (IsNameChar(At(m_pos))) return Fail("Expected end of statement");
    std::string text(m_s.substr(start, m_pos - start));
    // Whatever the user's locale: the dot is the decimal point.
    double value = 0;
    const std::string digits = text.back() == '.' ? text + "0" : text;
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (parsed.ec == std::errc::result_out_of_range || !std::isfinite(value)) return Fail("Overflow");
    Push(Token::Kind::kNumber, text).number = value;
  }

  // "&H1F" and "&O17": 16-bit when they fit, else 32-bit, as the engine
  // typed them (so &HFFFF is -1). False when it is the operator "&".
  bool RadixNumber() {
    const int radix = AsciiLower(At(m_pos + 1)) == 'h' ? 16 : 8;
    std::size_t at = m_pos + 2;
    double value = 0;
    // A double holds the sum, so a long run of digits cannot wrap round before the range check. In
    // "a &hello" the "e" is a digit but the "l" is a name character: the result is false with
    // nothing consumed, and "&" is read as an operator.
    for (int digit; (digit = HexDigit(At(at))) >= 0 && digit < radix; ++at) value = value * radix + digit;
    if (at == m_pos + 2 || IsNameChar(At(at))) return false;
    if (value > 4294967295.0) {
      Fail("Overflow");
      return true;
    }
    if (value <= 65535) {
      // &H8000 is 32768 and becomes -32768; &H10000 does not fit in 16 bits and stays 65536;
      // &HFFFFFFFF becomes -1.
      if (value >= 32768) value -= 65536;
    } else if (value >= 2147483648.0) {
      value -= 4294967296.0;
    }
    Push(Token::Kind::kNumber, std::string(m_s.substr(m_pos, at - m_pos))).number = value;
    m_pos = at;
    return true;
  }

  void String() {
    std::string value;
    std::size_t at = m_pos + 1;
    for (;;) {
      if (at >= m_s.size() || m_s[at] == '\n' || m_s[at] == '\r') return Fail("Unterminated string constant");
      if (m_s[at] == '"') {
        if (At(at + 1) != '"') break;
        // Of a doubled quote the first is skipped and the second added: "a""b" gives a"b.
        ++at;
      }
      value += m_s[at++];
    }
    Push(Token::Kind::kString, std::move(value));
    m_pos = at + 1;
  }

  void Date() {
    const std::size_t end = m_s.find_first_of("#\r\n", m_pos + 1);
    if (end == std::string_view::npos || m_s[end] != '#') return Fail("Syntax error in date literal");
    Push(Token::Kind::kDate, std::string(m_s.substr(m_pos + 1, end - m_pos - 1)));
    m_pos = end + 1;
  }

  void Symbol() {
    // The first match wins, so the two-character operators stand first; otherwise "<>" would be
    // read as "<" and ">".
    static constexpr std::string_view kSymbols[] = {"<>", "<=", ">=", "=<", "=>", "(", ")",  ",", ".", "=",
                                                    "<",  ">",  "+",  "-",  "*",  "/", "\\", "^", "&"};
    for (const std::string_view symbol : kSymbols) {
      if (m_s.substr(m_pos, symbol.size()) != symbol) continue;
      m_pos += symbol.size();
      // "=<" and "=>" are other spellings of "<=" and ">=".
      Push(Token::Kind::kSymbol, symbol == "=<" ? "<=" : symbol == "=>" ? ">=" : std::string(symbol));
      return;
    }
    const unsigned char c = static_cast<unsigned char>(m_s[m_pos]);
    Fail(c >= 0x20 && c < 0x7F ? std::string("Invalid character '") + static_cast<char>(c) + "'" : "Invalid character");
  }

  std::string_view m_s;
  std::size_t m_pos = 0;
  int m_line = 1;
  bool m_space = false;
  Lexed m_result;
};

}  // namespace

Lexed Tokenize(std::string_view source) { return Lexer(source).Run(); }

std::string LowerName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

int CountLineBreaks(std::string_view text) {
  int breaks = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The "\r" of a "\r\n" is passed over and its "\n" counted, which keeps the count in step with
    // the lexer's lines.
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++breaks;
  }
  return breaks;
}

}  // namespace web::vbscript
