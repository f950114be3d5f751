/*
 * Streams a script through a state machine that switches between code and the spans where "@"
 * means nothing: literals and ordinary comments. Feed adds a slice to m_held, and Process lets the
 * handler of the current state advance over what it can decide; a handler short of input returns
 * kNeedMore, and its undecided tail waits in front of the next slice. StepCode is the hub, handing
 * "/" to StepCommentOpener and "@" to StepDirective, while StepQuoted and StepComment lead back to
 * it. Directives change m_branches, which Emit consults for the text it gets. Finish must come
 * last, since it settles what still waits.
 */
#include "platform/web/conditional_compilation.h"

#include <algorithm>

#include "platform/web/cc_expression.h"

namespace web {
namespace {

// Input is taken in slices of this size, so that a large read holds no
// more than one of them besides a pending directive.
constexpr std::size_t kSlice = 64 * 1024;

// Words after which a "/" starts a regular expression, not a division.
constexpr std::string_view kRegexAfter[] = {"return", "typeof", "instanceof", "in", "of",   "new",   "delete",
                                            "void",   "throw",  "case",       "do", "else", "yield", "await"};

// Must be at least the length of the longest entry in kRegexAfter: StepCode passes longer words to
// NoteWord as "x", so a longer keyword would not be recognized.
constexpr std::size_t kLongestKeyword = 10;  // "instanceof"

// The words after "/*@" that turn conditional compilation on.
constexpr std::string_view kActivating[] = {"cc_on", "if", "set"};

// Line breaks count as blanks, so "@set", its variable and the "=" may stand on different lines.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
// Letters, digits, "_" and "$" and every byte of a character beyond ASCII.
bool IsWordChar(char c) { return IsCcNameChar(c) || static_cast<unsigned char>(c) >= 0x80; }

}  // namespace

// With a shared map, what "@set" stores is there for the next script given the same map; with null
// it lasts as long as this object.
ConditionalCompilation::ConditionalCompilation(CcVariables* variables)
    : m_variables(variables != nullptr ? variables : &m_ownVariables) {}

// An input of 150 KiB is taken as 64, 64 and 22 KiB, with Process erasing what is decided before
// the next slice is appended.
void ConditionalCompilation::Feed(std::string_view input, std::string& output) {
  while (!input.empty()) {
    const std::size_t take = std::min(kSlice, input.size());
    m_held.append(input.data(), take);
    input.remove_prefix(take);
    Process(output, false);
  }
}

// With atEnd set, the handlers judge a cut-off token by what is there instead of waiting. A second
// call appends nothing.
void ConditionalCompilation::Finish(std::string& output) {
  if (m_finished) return;
  m_finished = true;
  Process(output, true);
}

// In a dropped branch "a\nb\n" becomes "\n\n". The handlers keep tracking state there and drop
// text only here, so an "@end" inside a string of dropped code does not close the branch.
void ConditionalCompilation::Emit(std::string_view text, std::string& output) const {
  if (Keeping()) {
    output.append(text);
    return;
  }
  output.append(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), '\n');
}

namespace {
// For the text of directives, which goes even in a kept branch, where Emit would copy it.
void EmitLineBreaks(std::string_view text, std::string& output) {
  output.append(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), '\n');
}
}  // namespace

// A handler that returns kDone has moved `pos` or changed the state, so the loop gets on. The
// erase waits until the loop is over because handlers hold views and offsets into m_held.
void ConditionalCompilation::Process(std::string& output, bool atEnd) {
  std::size_t pos = 0;
  Step step = Step::kDone;
  while (pos < m_held.size() && step == Step::kDone) {
    switch (m_state) {
      case State::kCode:
        step = StepCode(pos, output, atEnd);
        break;
      case State::kString:
      case State::kTemplate:
      case State::kRegex:
      case State::kRegexClass:
        step = StepQuoted(pos, output, atEnd);
        break;
      case State::kLineComment:
      case State::kBlockComment:
        step = StepComment(pos, output, atEnd);
        break;
    }
  }
  m_held.erase(0, pos);
}

// Judges by the code before the "/": in "a / b" it divides, in "return /b/" and "= /b/" it starts
// a regular expression, as it does at the very start of a script. StepQuoted leaves ")" or a
// double quote behind, so a finished literal counts as an operand.
bool ConditionalCompilation::RegexMayStart() const {
  const char c = m_lastSignificant;
  if (c == 0 || m_lastWasKeyword) return true;
  if (IsWordChar(c)) return false;
  return c != ')' && c != ']' && c != '"' && c != '\'' && c != '`';
}

// `word` must not be empty. Numbers come through here too, so a "/" after "2" divides.
void ConditionalCompilation::NoteWord(std::string_view word) {
  m_lastSignificant = word.back();
  m_lastWasKeyword = std::find(std::begin(kRegexAfter), std::end(kRegexAfter), word) != std::end(kRegexAfter);
}

// Passes plain code up to the next character that needs a decision, and returns if it passed any.
// The switch below is thus reached on a later call, with that character at `pos`.
ConditionalCompilation::Step ConditionalCompilation::StepCode(std::size_t& pos, std::string& output, bool atEnd) {
  const std::string& s = m_held;
  // A run of code that needs no decision goes out as one piece.
  const std::size_t start = pos;
  // The loop breaks on a "/" or a quote before it gets to its own reset, so without this one a
  // "return" after that character would be taken for the tail of the long word.
  if (pos < s.size() && !IsWordChar(s[pos])) m_wordGoesOn = false;  // the long word has ended
  bool wordGoesOn = false;
  while (pos < s.size()) {
    const char c = s[pos];
    if (c == '/' || c == '"' || c == '\'' || c == '`' || (c == '@' && m_active) || (c == '\n' && m_inCcLine) ||
        (c == '*' && m_inCcComment)) {
      break;
    }
    if (IsWordChar(c)) {
      const std::size_t word = pos;
      while (pos < s.size() && IsWordChar(s[pos])) ++pos;
      const std::string_view text = std::string_view(s).substr(word, pos - word);
      // A word that may go on in the next input waits for it, unless it is
      // longer than any word that matters.
      if (pos == s.size() && !atEnd && text.size() <= kLongestKeyword) {
        // With "retur" held and "n /x/" to come, stepping back lets the next call read "return"
        // whole and take the "/" for the start of a regular expression.
        pos = word;
        wordGoesOn = true;
        break;
      }
      // The "x" stands for any word that is no keyword. The tail of a long word cut by the end of
      // a slice may read "in", which must not count as the operator.
      NoteWord(m_wordGoesOn || text.size() > kLongestKeyword ? std::string_view("x") : text);
      m_wordGoesOn = pos == s.size() && !atEnd;
      continue;
    }
    m_wordGoesOn = false;
    if (!IsBlank(c)) {
      // Blanks leave the last character alone, line breaks included, so the "/" in "a\n/b" still
      // divides.
      m_lastSignificant = c;
      m_lastWasKeyword = false;
    }
    ++pos;
  }
  Emit(std::string_view(s).substr(start, pos - start), output);
  // Without this return the first letter of the waiting word could reach the switch, whose default
  // would write "*" for it.
  if (wordGoesOn) return Step::kNeedMore;
  if (pos == s.size() || pos > start) return Step::kDone;

  const char c = s[pos];
  switch (c) {
    case '"':
    case '\'':
    case '`':
      m_quote = c;
      m_state = c == '`' ? State::kTemplate : State::kString;
      Emit(std::string_view(s).substr(pos, 1), output);
      ++pos;
      return Step::kDone;
    case '/':
      return StepCommentOpener(pos, output, atEnd);
    case '@':
      return StepDirective(pos, output, atEnd);
    case '\n':  // the end of a "//@" comment
      // Only the comment ends here. An "@if" opened in it stays on m_branches, so its branch may
      // run over the following lines up to "@end".
      m_inCcLine = false;
      Emit("\n", output);
      ++pos;
      return Step::kDone;
    default:  // "*" in the code of a "/*@" comment
      // One more character tells a multiplication from the end of the comment; at the end of the
      // script a lone "*" is code.
      if (pos + 1 >= s.size()) {
        if (!atEnd) return Step::kNeedMore;
      } else if (s[pos + 1] == '/') {
        // "*/" ends it as it ends any comment.
        m_inCcComment = false;
        pos += 2;
        return Step::kDone;
      }
      Emit("*", output);
      m_lastSignificant = '*';
      m_lastWasKeyword = false;
      ++pos;
      return Step::kDone;
  }
}

// Tells apart division, regular expression, ordinary comment and conditional comment, which takes
// up to three characters, and more while conditional compilation is off. Nothing is changed before
// a kNeedMore, so the same "/" is simply read again.
ConditionalCompilation::Step ConditionalCompilation::StepCommentOpener(std::size_t& pos, std::string& output,
                                                                       bool atEnd) {
  const std::string& s = m_held;
  if (pos + 1 >= s.size() && !atEnd) return Step::kNeedMore;
  const char next = pos + 1 < s.size() ? s[pos + 1] : '\0';
  if (next != '*' && next != '/') {
    // RegexMayStart looks at m_lastSignificant, so it has to be asked before the "/" is noted
    // there.
    if (RegexMayStart()) m_state = State::kRegex;
    m_lastSignificant = '/';
    m_lastWasKeyword = false;
    Emit("/", output);
    ++pos;
    return Step::kDone;
  }
  if (pos + 2 >= s.size() && !atEnd) return Step::kNeedMore;
  bool conditional = pos + 2 < s.size() && s[pos + 2] == '@';
  if (conditional && !m_active) {
    conditional = false;
    for (const std::string_view word : kActivating) {
      const std::size_t end = pos + 3 + word.size();
      if (end >= s.size() && !atEnd) return Step::kNeedMore;
      // The "@" at pos + 2 was seen, so pos + 3 is at most the size and compare stays in range
      // even when the script ends right there.
      if (s.compare(pos + 3, word.size(), word) == 0 && (end >= s.size() || !IsCcNameChar(s[end]))) {
        conditional = true;
      }
    }
    // Reached only while inactive, so this can turn conditional compilation on but not off again;
    // it then holds for the rest of the script.
    m_active = conditional;
  }
  if (conditional) {
    // The comment's opener goes; what follows is code. Its "@" is also the
    // one of a directive written right after it ("/*@cc_on", "/*@if").
    (next == '*' ? m_inCcComment : m_inCcLine) = true;
    m_openerAt = true;
    // The "@" stays in the input, and as m_active is now set, StepCode hands it to StepDirective
    // next.
    pos += 2;
    return Step::kDone;
  }
  m_state = next == '*' ? State::kBlockComment : State::kLineComment;
  Emit(std::string_view(s).substr(pos, 2), output);
  pos += 2;
  return Step::kDone;
}

// Reads one directive from its "@" and acts only once it is complete. On kNeedMore nothing is
// consumed, and the whole directive is read again from the "@" with the next input.
ConditionalCompilation::Step ConditionalCompilation::StepDirective(std::size_t& pos, std::string& output, bool atEnd) {
  const std::string& s = m_held;
  const std::size_t window = std::min(s.size() - pos, kMaxDirective);
  // Everything this directive reads lies within the window; more input
  // can change the reading only while the window is not full.
  const bool windowEnds = atEnd || window == kMaxDirective;
  const std::string_view text = std::string_view(s).substr(pos, window);
  const bool openerAt = m_openerAt;
  m_openerAt = false;
  auto needMore = [&] {
    m_openerAt = openerAt;
    return Step::kNeedMore;
  };
  // Consumes the "@" alone; what follows it, such as a malformed condition, is read again as code.
  auto leaveAsWritten = [&] {
    Emit("@", output);
    m_lastSignificant = '@';
    m_lastWasKeyword = false;
    ++pos;
    return Step::kDone;
  };
  auto drop = [&](std::size_t length) {
    EmitLineBreaks(text.substr(0, length), output);
    pos += length;
    return Step::kDone;
  };

  if (text.size() < 2 && !windowEnds) return needMore();
  if (text.size() >= 2 && text[1] == '*') {
    if (text.size() < 3 && !windowEnds) return needMore();
    if (m_inCcComment && text.size() >= 3 && text[2] == '/') {
      m_inCcComment = false;
      return drop(3);
    }
    return leaveAsWritten();
  }
  std::size_t nameEnd = 1;
  if (nameEnd >= text.size() || !IsCcNameStart(text[nameEnd])) {
    // The "@" of a comment's opener without a directive after it goes.
    return openerAt ? drop(1) : leaveAsWritten();
  }
  while (nameEnd < text.size() && IsCcNameChar(text[nameEnd])) ++nameEnd;
  // A name that touches the end of the input may go on: "@el" can still become "@elif" or "@else".
  if (nameEnd == text.size() && !windowEnds) return needMore();
  const std::string_view name = text.substr(1, nameEnd - 1);
  const std::string_view rest = text.substr(nameEnd);
  // For "@elif" and "@else" the top of the stack is their own "@if", so the enclosing branch is
  // the one below. Its `keeping` already takes in the levels further out, so one look is enough.
  const bool parentKeeping = m_branches.size() < 2 || m_branches[m_branches.size() - 2].keeping;

  if (name == "cc_on") return drop(nameEnd);
  if (name == "if" || name == "elif") {
    if (name == "elif" && (m_branches.empty() || m_branches.back().seenElse)) return leaveAsWritten();
    // The condition is parsed in dropped branches too, since its length tells where the directive
    // ends.
    const CcParse condition = ParseCcCondition(rest, *m_variables, windowEnds);
    if (condition.outcome == CcParse::Outcome::kNeedMore) return needMore();
    if (condition.outcome == CcParse::Outcome::kMalformed) return leaveAsWritten();
    const bool truth = CcTruth(condition.value);
    if (name == "if") {
      const bool keeping = Keeping();
      m_branches.push_back({keeping && truth, truth, false});
    } else {
      Branch& branch = m_branches.back();
      // In "@if (0) a @elif (1) b @elif (1) c" only b stays: `kept` is still false at the first
      // "@elif" and true at the second. It is updated after `keeping`, or a true branch would shut
      // itself out.
      branch.keeping = parentKeeping && !branch.kept && truth;
      branch.kept = branch.kept || truth;
    }
    return drop(nameEnd + condition.length);
  }
  if (name == "else") {
    if (m_branches.empty() || m_branches.back().seenElse) return leaveAsWritten();
    Branch& branch = m_branches.back();
    branch.keeping = parentKeeping && !branch.kept;
    // Marks the "@if" as used up: a further "@elif" or "@else" before its "@end" is left as
    // written.
    branch.kept = branch.seenElse = true;
    return drop(nameEnd);
  }
  if (name == "end") {
    if (m_branches.empty()) return leaveAsWritten();
    m_branches.pop_back();
    return drop(nameEnd);
  }
  if (name == "set") {
    // "@set @name = value"
    std::size_t at = nameEnd;
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at + 1 >= text.size() && !windowEnds) return needMore();
    if (at + 1 >= text.size() || text[at] != '@' || !IsCcNameStart(text[at + 1])) return leaveAsWritten();
    // In "@set @a = 3" nameEnd is 4, the second "@" is at 5, the variable at 6 and the "=" at 8,
    // so the expression is read from 9.
    const std::size_t variableStart = at + 1;
    at = variableStart;
    while (at < text.size() && IsCcNameChar(text[at])) ++at;
    const std::string_view variable = text.substr(variableStart, at - variableStart);
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at >= text.size() && !windowEnds) return needMore();
    if (at >= text.size() || text[at] != '=') return leaveAsWritten();
    const CcParse value = ParseCcExpression(text.substr(at + 1), *m_variables, windowEnds);
    if (value.outcome == CcParse::Outcome::kNeedMore) return needMore();
    if (value.outcome == CcParse::Outcome::kMalformed) return leaveAsWritten();
    // A dropped "@set" is parsed to find its end but stores nothing. The name is copied because
    // `variable` points into m_held, which Process erases.
    if (Keeping()) (*m_variables)[std::string(variable)] = value.value;
    return drop(at + 1 + value.length);
  }
  // A variable: its value, as code.
  Emit(CcValueAsCode(CcVariable(name, *m_variables)), output);
  // The value counts as a number just read, so a "/" after it divides.
  m_lastSignificant = '0';
  m_lastWasKeyword = false;
  EmitLineBreaks(text.substr(0, nameEnd), output);
  pos += nameEnd;
  return Step::kDone;
}

// Starts behind the opening quote or "/", which is already passed on. A literal need not be held
// whole: the part at hand goes out, and m_state and m_quote carry over to the next call.
ConditionalCompilation::Step ConditionalCompilation::StepQuoted(std::size_t& pos, std::string& output, bool atEnd) {
  const std::string& s = m_held;
  const std::size_t start = pos;
  const bool regex = m_state == State::kRegex || m_state == State::kRegexClass;
  Step step = Step::kDone;
  while (pos < s.size()) {
    const char c = s[pos];
    if (c == '\\') {
      if (pos + 1 >= s.size() && !atEnd) {  // the escaped character comes with the next input
        step = Step::kNeedMore;
        break;
      }
      // Skipping two bytes keeps an escaped quote or "/" from ending the literal. A backslash that
      // ends the script counts as one, so `pos` stays within the held input.
      pos = std::min(pos + 2, s.size());
      continue;
    }
    ++pos;
    // A line break ends a string or regular expression that lacks its end,
    // as a browser reads it.
    if (c == '\n' && m_state != State::kTemplate) {
      m_state = State::kCode;
      break;
    }
    if (regex) {
      if (m_state == State::kRegexClass) {
        if (c == ']') m_state = State::kRegex;
      } else if (c == '[') {
        // Inside a class "/" is plain text: in "/[/]/" the second "/" is skipped, "]" leaves the
        // class and the third "/" ends the expression.
        m_state = State::kRegexClass;
      } else if (c == '/') {
        m_state = State::kCode;
        m_lastSignificant = ')';  // what follows divides
        m_lastWasKeyword = false;
        break;
      }
    } else if (c == m_quote) {
      m_state = State::kCode;
      m_lastSignificant = '"';
      m_lastWasKeyword = false;
      break;
    }
  }
  Emit(std::string_view(s).substr(start, pos - start), output);
  return step;
}

ConditionalCompilation::Step ConditionalCompilation::StepComment(std::size_t& pos, std::string& output, bool atEnd) {
  const std::string& s = m_held;
  const std::size_t start = pos;
  Step step = Step::kDone;
  if (m_state == State::kLineComment) {
    const std::size_t end = s.find('\n', pos);
    pos = end == std::string::npos ? s.size() : end;  // the line break itself is code
    // StepCode gets to see the line break this way, which also ends a "//@" comment around this
    // one.
    if (end != std::string::npos) m_state = State::kCode;
  } else {
    const std::size_t end = s.find("*/", pos);
    if (end != std::string::npos) {
      pos = end + 2;
      m_state = State::kCode;
    } else if (s.back() == '*' && !atEnd) {
      pos = s.size() - 1;  // the "/" may come next
      step = Step::kNeedMore;
    } else {
      pos = s.size();
    }
  }
  Emit(std::string_view(s).substr(start, pos - start), output);
  return step;
}

// Finish is needed even for short scripts: for "return" Feed appends nothing, as the word might go
// on.
std::string CompileConditionally(std::string_view script) {
  std::string output;
  ConditionalCompilation pass;
  pass.Feed(script, output);
  pass.Finish(output);
  return output;
}

}  // namespace web
