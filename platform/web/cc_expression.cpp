/*
 * Reads and evaluates an expression in one pass by recursive descent, with no tree in between.
 * ParseBinary climbs through the operator levels, ParseUnary and ParsePrimary read the operands at
 * m_pos, and Apply computes a result from two of them. Errors are not returned but noted in two
 * flags that stay set, m_failed and m_needMore, which Finish turns into the outcome. A Parser
 * serves one call, since nothing resets its position or flags.
 */
#include "platform/web/cc_expression.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace web {
namespace {

// What the original's engine defined: JScript 5.7 of IE 7, 32-bit Windows
// on an x86 processor.
struct Predefined {
  std::string_view name;
  CcValue value;
};
const Predefined kPredefined[] = {
    {"_jscript", CcValue::Boolean(true)},      {"_jscript_version", CcValue::Number(5.7)},
    {"_jscript_build", CcValue::Number(5730)}, {"_win32", CcValue::Boolean(true)},
    {"_x86", CcValue::Boolean(true)},          {"_microsoft", CcValue::Boolean(true)},
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Nesting deeper than this is refused rather than recursed into.
constexpr int kMaxDepth = 64;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Wraps a number to 32 bits as JavaScript's bit operators do: the fraction is dropped and the rest
// taken modulo 2^32, so 4294967295 becomes -1; NaN and the infinities become 0. Negative
// remainders are raised first, as casting a negative double to an unsigned type is undefined: -1
// goes through 4294967295 and ends as -1 again.
std::int32_t ToInt32(double value) {
  if (!std::isfinite(value)) return 0;
  const double wrapped = std::fmod(std::trunc(value), 4294967296.0);
  const double positive = wrapped < 0 ? wrapped + 4294967296.0 : wrapped;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(positive));
}

std::uint32_t ToUint32(double value) { return static_cast<std::uint32_t>(ToInt32(value)); }

class Parser {
 public:
  Parser(std::string_view text, const CcVariables& variables, bool atEnd)
      : m_text(text), m_variables(variables), m_atEnd(atEnd) {}

  CcParse Expression() { return Finish(ParseBinary(0)); }

  // A condition is complete at its ")", so "(1)" gives a value even while more text may come,
  // whereas Expression on "1" has to wait: the next character could be another digit or an
  // operator.
  CcParse Condition() {
    if (!Take("(")) return Failed();
    CcValue value = ParseBinary(0);
    if (!Take(")")) return Failed();
    return Finish(value);
  }

 private:
  // Binary operators, loosest first; each level's operators are tried in
  // order, longest first where one is the start of another.
  static constexpr int kLevels = 10;

  CcParse Failed() {
    m_failed = true;
    return Finish({});
  }

  // m_needMore outranks m_failed, because a failure at the end of a partial text may come from the
  // missing characters alone: "(1" lacks its ")" just until the next piece arrives.
  CcParse Finish(CcValue value) {
    CcParse parse;
    parse.length = m_pos;
    parse.value = value;
    if (m_needMore) {
      parse.outcome = CcParse::Outcome::kNeedMore;
    } else if (m_failed) {
      parse.outcome = CcParse::Outcome::kMalformed;
    } else {
      parse.outcome = CcParse::Outcome::kValue;
    }
    return parse;
  }

  // The character at `at`, or 0 past the end (noting that more text may
  // change the reading).
  char At(std::size_t at) {
    if (at < m_text.size()) return m_text[at];
    if (!m_atEnd) m_needMore = true;
    return 0;
  }

  void SkipBlanks() {
    while (IsBlank(At(m_pos))) ++m_pos;
  }

  bool Take(std::string_view literal) {
    SkipBlanks();
    for (std::size_t i = 0; i < literal.size(); ++i) {
      if (At(m_pos + i) != literal[i]) return false;
    }
    m_pos += literal.size();
    return true;
  }

  // The binary operator at the current place (the longest that matches),
  // not taken, when it is one of `level`; empty otherwise.
  std::string_view PeekOperator(int level) {
    struct Operator {
      std::string_view text;
      int level;
    };
    // The first match decides, so the order matters: with "==" ahead of "===", "1 === 1" would
    // leave a stray "=" behind. The numbers are binding levels, a higher one binding more tightly.
    static constexpr Operator kOperators[] = {
        {"===", 5}, {"!==", 5}, {">>>", 7}, {"||", 0}, {"&&", 1}, {"==", 5}, {"!=", 5},
        {"<=", 6},  {">=", 6},  {"<<", 7},  {">>", 7}, {"|", 2},  {"^", 3},  {"&", 4},
        {"<", 6},   {">", 6},   {"+", 8},   {"-", 8},  {"*", 9},  {"/", 9},  {"%", 9},
    };
    SkipBlanks();
    for (const Operator& op : kOperators) {
      bool match = true;
      for (std::size_t i = 0; i < op.text.size() && match; ++i) match = At(m_pos + i) == op.text[i];
      // A longer operator of another level hides a shorter one of this level: at level 2 the text
      // "||" matches level 0 first and yields nothing, so it is not read as "|".
      if (match) return op.level == level ? op.text : std::string_view();
    }
    return {};
  }

  CcValue ParseBinary(int level) {
    if (level == kLevels) return ParseUnary();
    // Operands come from the next tighter level and the loop folds them from the left: "10-4-3"
    // gives 6, then 3. The right side is parsed whatever the left is, so "1 || )" is malformed.
    CcValue left = ParseBinary(level + 1);
    while (!m_failed && !m_needMore) {
      const std::string_view op = PeekOperator(level);
      if (op.empty()) break;
      m_pos += op.size();
      const CcValue right = ParseBinary(level + 1);
      left = Apply(op, left, right);
    }
    return left;
  }

  CcValue ParseUnary() {
    // Parentheses and prefix operators both recurse through here, so this count bounds them
    // together. It drops again on return, so the operands of a long "1+1+1" do not add up.
    if (++m_depth > kMaxDepth) {
      m_failed = true;
      return {};
    }
    CcValue value;
    SkipBlanks();
    const char c = At(m_pos);
    // An operand cannot begin with "!=", so that text is left for ParsePrimary to refuse.
    if (c == '!' && At(m_pos + 1) != '=') {
      ++m_pos;
      value = CcValue::Boolean(!CcTruth(ParseUnary()));
    } else if (c == '~') {
      ++m_pos;
      value = CcValue::Number(~ToInt32(ParseUnary().number));
    } else if (c == '-' || c == '+') {
      ++m_pos;
      const double operand = ParseUnary().number;
      value = CcValue::Number(c == '-' ? -operand : operand);
    } else {
      value = ParsePrimary();
    }
    --m_depth;
    return value;
  }

  CcValue ParsePrimary() {
    SkipBlanks();
    const char c = At(m_pos);
    if (c == '(') {
      ++m_pos;
      const CcValue value = ParseBinary(0);
      if (!Take(")")) m_failed = true;
      return value;
    }
    if (c == '@') {
      std::size_t end = m_pos + 1;
      if (!IsCcNameStart(At(end))) {
        m_failed = true;
        return {};
      }
      while (IsCcNameChar(At(end))) ++end;
      // A name that touches the end of a partial text has set m_needMore, as "@a" may turn out to
      // be "@ab".
      const std::string_view name = m_text.substr(m_pos + 1, end - m_pos - 1);
      m_pos = end;
      return CcVariable(name, m_variables);
    }
    if (IsDigit(c) || (c == '.' && IsDigit(At(m_pos + 1)))) return ParseNumber();
    for (const std::string_view word : {std::string_view("true"), std::string_view("false")}) {
      bool match = true;
      for (std::size_t i = 0; i < word.size() && match; ++i) match = At(m_pos + i) == word[i];
      if (match && !IsCcNameChar(At(m_pos + word.size()))) {
        m_pos += word.size();
        return CcValue::Boolean(word == "true");
      }
    }
    m_failed = true;
    return {};
  }

  CcValue ParseNumber() {
    std::size_t end = m_pos;
    if (At(end) == '0' && (At(end + 1) == 'x' || At(end + 1) == 'X')) {
      end += 2;
      double value = 0;
      const std::size_t digits = end;
      for (;; ++end) {
        const char d = At(end);
        const int digit = IsDigit(d)               ? d - '0'
                          : (d >= 'a' && d <= 'f') ? d - 'a' + 10
                          : (d >= 'A' && d <= 'F') ? d - 'A' + 10
                                                   : -1;
        if (digit < 0) break;
        // Summed as a double, so long literals lose precision instead of overflowing: "0x1F" is 1
        // * 16 + 15 = 31.
        value = value * 16 + digit;
      }
      if (end == digits || IsCcNameChar(At(end))) m_failed = true;
      m_pos = end;
      return CcValue::Number(value);
    }
    while (IsDigit(At(end))) ++end;
    if (At(end) == '.') {
      ++end;
      while (IsDigit(At(end))) ++end;
    }
    if (At(end) == 'e' || At(end) == 'E') {
      std::size_t exponent = end + 1;
      if (At(exponent) == '+' || At(exponent) == '-') ++exponent;
      // The exponent is taken only when it has a digit; otherwise the "e" stays and fails the
      // check below, as in "1e+".
      if (IsDigit(At(exponent))) {
        end = exponent;
        while (IsDigit(At(end))) ++end;
      }
    }
    if (IsCcNameChar(At(end))) m_failed = true;
    double value = 0;
    const std::string_view digits = m_text.substr(m_pos, end - m_pos);
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
      // "5." is a number too; from_chars reads it without the dot.
      if (!digits.empty() && digits.back() == '.') {
        std::from_chars(digits.data(), digits.data() + digits.size() - 1, value);
      } else {
        m_failed = true;
      }
    }
    m_pos = end;
    return CcValue::Number(value);
  }

  // Types matter only to "===" and "!=="; the rest work on the numbers. NaN needs no case of its
  // own: it equals nothing, itself included, and orderings with it are false. Division by 0 is
  // left to IEEE arithmetic and gives an infinity or NaN.
  static CcValue Apply(std::string_view op, CcValue a, CcValue b) {
    const double x = a.number;
    const double y = b.number;
    // Yields one of the operands, not a Boolean: "0 || 5" is 5, and "0 && 5" below is 0.
    if (op == "||") return CcTruth(a) ? a : b;
    if (op == "&&") return CcTruth(a) ? b : a;
    if (op == "|") return CcValue::Number(ToInt32(x) | ToInt32(y));
    if (op == "^") return CcValue::Number(ToInt32(x) ^ ToInt32(y));
    if (op == "&") return CcValue::Number(ToInt32(x) & ToInt32(y));
    if (op == "==") return CcValue::Boolean(x == y);
    if (op == "!=") return CcValue::Boolean(!(x == y));
    if (op == "===") return CcValue::Boolean(a.type == b.type && x == y);
    if (op == "!==") return CcValue::Boolean(!(a.type == b.type && x == y));
    if (op == "<") return CcValue::Boolean(x < y);
    if (op == "<=") return CcValue::Boolean(x <= y);
    if (op == ">") return CcValue::Boolean(x > y);
    if (op == ">=") return CcValue::Boolean(x >= y);
    // Shifted as unsigned, since a signed shift into the sign bit may be undefined, then read as
    // signed: 1 << 31 is -2147483648. The count is taken modulo 32, so 1 << 33 is 2.
    if (op == "<<") return CcValue::Number(static_cast<std::int32_t>(ToUint32(x) << (ToUint32(y) & 31)));
    if (op == ">>") return CcValue::Number(ToInt32(x) >> (ToUint32(y) & 31));
    // The zero-filling shift keeps the unsigned result: -1 >>> 28 is 15.
    if (op == ">>>") return CcValue::Number(ToUint32(x) >> (ToUint32(y) & 31));
    if (op == "+") return CcValue::Number(x + y);
    if (op == "-") return CcValue::Number(x - y);
    if (op == "*") return CcValue::Number(x * y);
    if (op == "/") return CcValue::Number(x / y);
    return CcValue::Number(std::fmod(x, y));  // "%"
  }

  std::string_view m_text;
  const CcVariables& m_variables;
  bool m_atEnd;
  std::size_t m_pos = 0;
  int m_depth = 0;
  bool m_failed = false;
  bool m_needMore = false;
};

}  // namespace

bool IsCcNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$'; }
bool IsCcNameChar(char c) { return IsCcNameStart(c) || IsDigit(c); }

CcParse ParseCcExpression(std::string_view text, const CcVariables& variables, bool atEnd) {
  return Parser(text, variables, atEnd).Expression();
}

CcParse ParseCcCondition(std::string_view text, const CcVariables& variables, bool atEnd) {
  return Parser(text, variables, atEnd).Condition();
}

// The predefined names are looked up first, so an entry in `variables` under one of them has no
// effect.
CcValue CcVariable(std::string_view name, const CcVariables& variables) {
  for (const Predefined& predefined : kPredefined) {
    if (predefined.name == name) return predefined.value;
  }
  const auto found = variables.find(std::string(name));
  return found != variables.end() ? found->second : CcValue::Number(kNaN);
}

std::string CcValueAsCode(const CcValue& value) {
  if (value.type == CcValue::Type::kBoolean) return value.number != 0 ? "true" : "false";
  const double number = value.number;
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "(-Infinity)";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  std::string text(buffer, result.ptr);
  // -0 is not below 0 and would miss the parentheses, so its sign is dropped. Negative values get
  // them so that the text can follow an operator: "1-" and "-1" would run together into "1--1".
  if (text == "-0") text = "0";
  return number < 0 ? "(" + text + ")" : text;
}

// NaN differs from 0, so it has to be ruled out separately.
bool CcTruth(const CcValue& value) { return value.number != 0 && !std::isnan(value.number); }

}  // namespace web
