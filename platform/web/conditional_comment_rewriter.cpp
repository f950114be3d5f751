/*
 * Copies a page from input to output while replacing conditional comment blocks by their body or
 * by nothing and handing scripts to PageScripts. Feed adds input to m_held, and Process runs the
 * step for the current m_state over it; a step moves `pos` past what is settled and returns false
 * when it needs more text. Settled text goes out and is erased, the rest waits for the next call.
 * Offsets kept between calls count from the opener being read, as erasing shifts the indexes.
 * Finish runs the same steps with atEnd set, which settles whatever is left.
 */
#include "platform/web/conditional_comment_rewriter.h"

#include <algorithm>

#include "platform/web/ascii.h"
#include "platform/web/conditional_comment.h"
#include "platform/web/page_scripts.h"

namespace web {
namespace {

// Input is taken in slices of this size, so that a large read holds no
// more than one of them besides a pending block.
constexpr std::size_t kSlice = 64 * 1024;
// Elements whose text is no markup, up to their end tag.
constexpr std::string_view kRawTextElements[] = {"script", "style",   "textarea", "title",   "xmp",
                                                 "iframe", "noembed", "noframes", "noscript"};
constexpr std::string_view kPlainTextElement = "plaintext";
// Longer than any of those names: a tag name is kept no longer than this.
constexpr std::size_t kMaxTagName = 16;

// Openers and closers are in lower case because MatchAt lowers the held text but not the literal.
constexpr std::string_view kCommentOpener = "<!--[if";
constexpr std::string_view kBareOpener = "<![if";
constexpr std::string_view kCloser = "<![endif]";
constexpr std::string_view kScriptOpener = "<script";
constexpr std::string_view kScript = "script";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsRawText(const std::string& name) {
  return name == kPlainTextElement ||
         std::find(std::begin(kRawTextElements), std::end(kRawTextElements), name) != std::end(kRawTextElements);
}

}  // namespace

// The tag state after `c` (not ">"), as a browser's tokenizer moves.
ConditionalCommentRewriter::State ConditionalCommentRewriter::InTagAfter(State state, char c) {
  const bool blank = IsBlank(c);
  switch (state) {
    case State::kTagName:
      return blank || c == '/' ? State::kBeforeAttributeName : state;
    case State::kBeforeAttributeName:  // "=" too starts a name here
      return blank || c == '/' ? state : State::kAttributeName;
    case State::kAttributeName:
      if (c == '=') return State::kBeforeAttributeValue;
      if (c == '/') return State::kBeforeAttributeName;
      return blank ? State::kAfterAttributeName : state;
    case State::kAfterAttributeName:
      if (c == '=') return State::kBeforeAttributeValue;
      if (c == '/') return State::kBeforeAttributeName;
      return blank ? state : State::kAttributeName;
    case State::kBeforeAttributeValue:
      if (c == '"') return State::kDoubleQuotedValue;
      if (c == '\'') return State::kSingleQuotedValue;
      return blank ? state : State::kUnquotedValue;
    // A "/" belongs to the value here: in "<a href=/x/>" it does not end it.
    case State::kUnquotedValue:
      return blank ? State::kBeforeAttributeName : state;
    // Quoted values end at their quote, which StepTag and ReadScript look for themselves.
    default:
      return state;
  }
}

// Offsets into m_held, which go stale as soon as it is edited.
struct ConditionalCommentRewriter::Block {
  std::size_t end = 0;  // one past the closer
  std::size_t bodyStart = 0;
  std::size_t bodyEnd = 0;
  bool reveal = false;
};

ConditionalCommentRewriter::ConditionalCommentRewriter() : m_scripts(std::make_unique<PageScripts>()) {}
// Destroying a unique_ptr needs the complete PageScripts, which is known here from page_scripts.h.
ConditionalCommentRewriter::~ConditionalCommentRewriter() = default;

void ConditionalCommentRewriter::Feed(std::string_view input, std::string& output) {
  while (!input.empty()) {
    const std::size_t take = std::min(kSlice, input.size());
    m_held.append(input.data(), take);
    input.remove_prefix(take);
    Process(output, false);
  }
}

void ConditionalCommentRewriter::Finish(std::string& output) {
  if (m_finished) return;
  m_finished = true;
  Process(output, true);
}

// Between steps, the bytes from `verbatim` to `pos` are settled but not yet written. A step that
// writes output itself first flushes the text pending before its block or script and then moves
// `verbatim`, which keeps the output in order. With atEnd set no step waits, so all held text is
// used up.
void ConditionalCommentRewriter::Process(std::string& output, bool atEnd) {
  std::size_t pos = 0;
  std::size_t verbatim = 0;  // bytes from here to `pos` go out as they came
  bool progressing = true;
  while (progressing && pos < m_held.size()) {
    switch (m_state) {
      case State::kData:
        progressing = StepData(pos, verbatim, output, atEnd);
        break;
      case State::kTagName:
      case State::kBeforeAttributeName:
      case State::kAttributeName:
      case State::kAfterAttributeName:
      case State::kBeforeAttributeValue:
      case State::kDoubleQuotedValue:
      case State::kSingleQuotedValue:
      case State::kUnquotedValue:
        progressing = StepTag(pos);
        break;
      case State::kCommentStart:
      case State::kComment:
        progressing = StepComment(pos, atEnd);
        break;
      case State::kBogusComment: {
        const std::size_t close = m_held.find('>', pos);
        if (close == std::string::npos) {
          // The state outlives the call, so the text read so far can go out at once.
          pos = m_held.size();
        } else {
          pos = close + 1;
          m_state = State::kData;
        }
        break;
      }
      case State::kRawText:
        progressing = StepRawText(pos, atEnd);
        break;
      case State::kPlainText:
        pos = m_held.size();
        break;
    }
  }
  output.append(m_held, verbatim, pos - verbatim);
  // The lines of the outgoing text are counted before it is erased; after that, counting goes on
  // from index 0.
  LineAt(pos);
  m_lineScan = 0;
  m_held.erase(0, pos);
}

int ConditionalCommentRewriter::LineAt(std::size_t pos) {
  // Counts just the line breaks between m_lineScan and `pos`, so positions must not go backwards
  // between calls; StepData sets both fields by hand when it edits the text.
  const std::string_view counted = std::string_view(m_held).substr(0, pos);
  for (std::size_t at = counted.find('\n', m_lineScan); at != std::string_view::npos; at = counted.find('\n', at + 1)) {
    ++m_lineScanLine;
  }
  m_lineScan = pos;
  return m_lineScanLine;
}

bool ConditionalCommentRewriter::StepData(std::size_t& pos, std::size_t& verbatim, std::string& output, bool atEnd) {
  const std::string& s = m_held;
  const std::size_t open = s.find('<', pos);
  if (open == std::string::npos) {
    pos = s.size();
    return true;
  }
  pos = open;
  // A lone "<" at the end of the input may begin anything, so it waits.
  if (open + 1 >= s.size()) {
    if (!atEnd) return false;
    pos = s.size();
    return true;
  }
  const char next = s[open + 1];
  if (next == '!') {
    Block block;
    // Comes before the test for "<!--", which would take a conditional comment's opener for a
    // plain comment.
    switch (ReadBlock(open, block, atEnd)) {
      case Match::kNeedMore:
        return false;
      case Match::kYes: {
        output.append(s, verbatim, open - verbatim);
        // The body is read again in the block's place, as part of the
        // document (its scripts too).
        const std::string body = block.reveal ? s.substr(block.bodyStart, block.bodyEnd - block.bodyStart) : "";
        // What follows the body keeps its lines.
        LineAt(open);
        const int afterBlock = LineAt(block.end);
        m_held.replace(open, block.end - open, body);
        m_lineScan = open;
        m_lineScanLine = afterBlock - static_cast<int>(std::count(body.begin(), body.end(), '\n'));
        // The body is not yet written; the next step reads it from `open`. The held text shrinks
        // with each replacement, so rereading comes to an end.
        pos = verbatim = open;
        return true;
      }
      case Match::kNo:
        break;
    }
    switch (MatchAt(open, "<!--", atEnd)) {
      case Match::kNeedMore:
        return false;
      case Match::kYes:
        pos = open + 4;
        m_state = State::kCommentStart;
        return true;
      case Match::kNo:
        // Declarations such as "<!DOCTYPE html>" and bare openers that ReadBlock turned down run
        // to the next ">".
        pos = open + 2;
        m_state = State::kBogusComment;
        return true;
    }
  }
  if (next == '/') {
    if (open + 2 >= s.size()) {
      if (!atEnd) return false;
      pos = s.size();
      return true;
    }
    const char first = s[open + 2];
    if (IsLetter(first)) {
      // Marks an end tag, so that EndTag does not start raw text at a stray "</style>".
      m_endTag = true;
      m_tagName.clear();
      m_state = State::kTagName;
      pos = open + 2;
    } else if (first == '>') {
      pos = open + 3;
    } else {
      m_state = State::kBogusComment;
      pos = open + 2;
    }
    return true;
  }
  if (next == '?') {
    m_state = State::kBogusComment;
    pos = open + 2;
    return true;
  }
  // A script that ReadScript turns down goes on below as a plain start tag, and its text then
  // passes through as raw text.
  if (AsciiLower(next) == 's') {
    switch (ReadScript(open, verbatim, output, atEnd)) {
      case Match::kNeedMore:
        return false;
      case Match::kYes:
        pos = verbatim;
        return true;
      case Match::kNo:
        break;
    }
  }
  if (IsLetter(next)) {
    m_endTag = false;
    m_tagName.clear();
    m_state = State::kTagName;
  }
  pos = open + 1;  // otherwise the "<" is text
  return true;
}

bool ConditionalCommentRewriter::StepTag(std::size_t& pos) {
  const std::string& s = m_held;
  while (pos < s.size()) {
    if (m_state == State::kDoubleQuotedValue || m_state == State::kSingleQuotedValue) {
      // A ">" inside quotes does not end the tag, as in "<a title='x>y'>".
      const std::size_t quote = s.find(m_state == State::kDoubleQuotedValue ? '"' : '\'', pos);
      if (quote == std::string::npos) {
        pos = s.size();
        return true;
      }
      pos = quote + 1;
      m_state = State::kBeforeAttributeName;  // what follows a quoted value reads like this
      continue;
    }
    const char c = s[pos];
    if (c == '>') {  // outside quotes it ends the tag in every state
      EndTag(pos);
      return true;
    }
    // The name grows while it has at most 16 characters, so a cut one has 17 and still equals no
    // raw text element.
    if (m_state == State::kTagName && !IsBlank(c) && c != '/' && m_tagName.size() <= kMaxTagName) {
      m_tagName += AsciiLower(c);
    }
    m_state = InTagAfter(m_state, c);
    ++pos;
  }
  return true;
}

void ConditionalCommentRewriter::EndTag(std::size_t& pos) {
  ++pos;
  // A "/" before the ">" changes nothing: "<textarea/>" starts raw text as well.
  if (!m_endTag && IsRawText(m_tagName)) {
    m_rawTextName = m_tagName;
    m_state = m_tagName == kPlainTextElement ? State::kPlainText : State::kRawText;
  } else {
    m_state = State::kData;
  }
}

bool ConditionalCommentRewriter::StepComment(std::size_t& pos, bool atEnd) {
  const std::string& s = m_held;
  if (m_state == State::kCommentStart) {
    // "<!-->" and "<!--->" are whole comments.
    if (s[pos] == '>') {
      ++pos;
      m_state = State::kData;
      return true;
    }
    if (s[pos] == '-') {
      // The "-" may begin "->" or belong to the comment's text, so it stays until the next
      // character is known.
      if (pos + 1 >= s.size()) {
        if (!atEnd) return false;
        pos = s.size();
        return true;
      }
      if (s[pos + 1] == '>') {
        pos += 2;
        m_state = State::kData;
        return true;
      }
    }
    m_state = State::kComment;
    return true;
  }
  // A comment ends at "-->" or "--!>".
  for (std::size_t dashes = s.find("--", pos); dashes != std::string::npos; dashes = s.find("--", dashes + 1)) {
    // The search advances by one character, since pairs overlap: in "--->" the second pair is the
    // one before ">".
    const std::size_t after = dashes + 2;
    if (after >= s.size() || (s[after] == '!' && after + 1 >= s.size())) {
      if (atEnd) break;
      // `pos` waits on the dashes, or a closer split between two calls would be missed.
      pos = dashes;
      return false;
    }
    if (s[after] == '>' || (s[after] == '!' && s[after + 1] == '>')) {
      pos = after + (s[after] == '>' ? 1 : 2);
      m_state = State::kData;
      return true;
    }
  }
  // A single last "-" may be the first half of "--".
  if (!atEnd && s.back() == '-') {
    pos = s.size() - 1;
    return false;
  }
  pos = s.size();
  return true;
}

bool ConditionalCommentRewriter::StepRawText(std::size_t& pos, bool atEnd) {
  std::size_t resumeAt = 0;
  const std::size_t end = FindEndTag(pos, m_rawTextName, atEnd, resumeAt);
  if (end != std::string::npos) {
    pos = end;  // the end tag is read as markup
    m_state = State::kData;
    return true;
  }
  pos = resumeAt;
  // Text held back as a possible start of the end tag means waiting; otherwise the whole text is
  // settled.
  return resumeAt == m_held.size();
}

std::size_t ConditionalCommentRewriter::FindEndTag(std::size_t from, std::string_view name, bool atEnd,
                                                   std::size_t& resumeAt) const {
  const std::string& s = m_held;
  for (std::size_t open = s.find("</", from); open != std::string::npos; open = s.find("</", open + 1)) {
    const std::size_t after = open + 2 + name.size();
    // The character after the name is needed as well: "</script" may go on as "</scripts>", which
    // ends nothing.
    if (after >= s.size()) {
      if (atEnd) break;
      resumeAt = open;
      return std::string::npos;
    }
    const bool named = std::equal(name.begin(), name.end(), s.begin() + static_cast<std::ptrdiff_t>(open + 2),
                                  [](char a, char b) { return a == AsciiLower(b); });
    if (named && (IsBlank(s[after]) || s[after] == '/' || s[after] == '>')) return open;
  }
  resumeAt = !atEnd && !s.empty() && s.back() == '<' ? s.size() - 1 : s.size();
  return std::string::npos;
}

ConditionalCommentRewriter::Match ConditionalCommentRewriter::ReadScript(std::size_t open, std::size_t& verbatim,
                                                                         std::string& output, bool atEnd) {
  // Collects a script's start tag and text until both are complete, then writes the rewritten
  // script and moves `verbatim` to the end tag. kNo leaves the output untouched. While it waits,
  // progress is kept as offsets from `open`, so that a script arriving in many slices is not
  // scanned from its start each time.
  const std::string& s = m_held;
  const Match opener = MatchAt(open, kScriptOpener, atEnd);
  if (opener != Match::kYes) return opener;
  const std::size_t nameEnd = open + kScriptOpener.size();
  if (nameEnd >= s.size()) return atEnd ? Match::kNo : Match::kNeedMore;
  if (!IsBlank(s[nameEnd]) && s[nameEnd] != '/' && s[nameEnd] != '>') return Match::kNo;
  const std::size_t limit = open + kMaxBlock;
  // Must run whenever a script is settled, or its offsets would be applied to the next one.
  auto forget = [&] {
    m_scriptTagScan = m_scriptTextStart = m_scriptScan = 0;
    m_scriptTagState = State::kTagName;
  };
  auto passAsItCame = [&] {
    forget();
    return Match::kNo;
  };

  // The start tag, read as the tokenizer reads it.
  if (m_scriptTextStart == 0) {
    // While m_scriptTagScan is 0, reading starts after the name; later calls go on with the saved
    // state, which may lie inside quotes.
    std::size_t at = std::max(nameEnd, open + m_scriptTagScan);
    State state = m_scriptTagState;
    for (; at < s.size() && at < limit; ++at) {
      const char c = s[at];
      if (state == State::kDoubleQuotedValue || state == State::kSingleQuotedValue) {
        if (c == (state == State::kDoubleQuotedValue ? '"' : '\'')) state = State::kBeforeAttributeName;
        continue;
      }
      if (c == '>') break;
      state = InTagAfter(state, c);
    }
    if (at >= limit || (at >= s.size() && atEnd)) return passAsItCame();
    if (at >= s.size()) {
      m_scriptTagScan = at - open;
      m_scriptTagState = state;
      return Match::kNeedMore;
    }
    // This offset lies past "<script>" and is never 0, so 0 can stand for a start tag not yet
    // read.
    m_scriptTextStart = m_scriptScan = at + 1 - open;
  }

  // The text, up to the end tag; a document that ends first ends it.
  std::size_t resumeAt = 0;
  std::size_t close = FindEndTag(open + m_scriptScan, kScript, atEnd, resumeAt);
  if (close == std::string::npos) {
    if (s.size() >= limit) return passAsItCame();
    if (!atEnd) {
      m_scriptScan = resumeAt - open;
      return Match::kNeedMore;
    }
    close = s.size();
  }
  // The slice that crosses the limit can also hold the end tag, so a found one is measured too.
  if (close - open > kMaxBlock) return passAsItCame();
  const std::size_t textStart = open + m_scriptTextStart;
  const int line = LineAt(textStart);
  // Text pending before the script has to go out ahead of it.
  output.append(s, verbatim, open - verbatim);
  output += m_scripts->Rewrite(std::string_view(s).substr(open, textStart - open),
                               std::string_view(s).substr(textStart, close - textStart), line);
  verbatim = close;  // the end tag is read as markup
  forget();
  return Match::kYes;
}

ConditionalCommentRewriter::Match ConditionalCommentRewriter::MatchAt(std::size_t pos, std::string_view literal,
                                                                      bool atEnd) const {
  for (std::size_t i = 0; i < literal.size(); ++i) {
    // Reached when the characters so far agree: "<!-" may still become "<!--", while "<!D" is
    // refused at the "D".
    if (pos + i >= m_held.size()) return atEnd ? Match::kNo : Match::kNeedMore;
    if (AsciiLower(m_held[pos + i]) != literal[i]) return Match::kNo;
  }
  return Match::kYes;
}

ConditionalCommentRewriter::Match ConditionalCommentRewriter::MatchOpener(std::size_t pos, std::size_t& conditionStart,
                                                                          bool atEnd) const {
  for (const std::string_view literal : {kCommentOpener, kBareOpener}) {
    const Match match = MatchAt(pos, literal, atEnd);
    if (match == Match::kNeedMore) return match;
    if (match == Match::kNo) continue;
    const std::size_t after = pos + literal.size();
    if (after >= m_held.size()) return atEnd ? Match::kNo : Match::kNeedMore;
    // A blank must follow "if", so "<!--[if(IE)]>" is no opener here.
    if (!IsBlank(m_held[after])) return Match::kNo;
    conditionStart = after;
    return Match::kYes;
  }
  return Match::kNo;
}

ConditionalCommentRewriter::Match ConditionalCommentRewriter::ReadBlock(std::size_t pos, Block& block, bool atEnd) {
  const std::string& s = m_held;
  std::size_t conditionStart = 0;
  const Match opener = MatchOpener(pos, conditionStart, atEnd);
  if (opener != Match::kYes) return opener;
  const bool commentForm = s[pos + 2] == '-';

  // The condition: up to "]>", within kMaxConditionLength.
  const std::size_t window = std::min(s.size() - conditionStart, kMaxConditionLength + 1);
  const std::size_t bracket = std::string_view(s).substr(conditionStart, window).find(']');
  if (bracket == std::string_view::npos) {
    // A full window is one character longer than a condition may be, so waiting would not help.
    return window <= kMaxConditionLength && !atEnd ? Match::kNeedMore : Match::kNo;
  }
  const std::size_t close = conditionStart + bracket;
  const Match end = MatchAt(close, "]>", atEnd);
  if (end != Match::kYes) return end;
  const std::optional<bool> value = EvaluateCondition(std::string_view(s).substr(conditionStart, bracket));
  if (!value) return Match::kNo;

  std::size_t bodyStart = close + 2;
  if (commentForm) {
    // The form shown to other browsers closes its comment at once.
    for (const std::string_view closing : {std::string_view("-->"), std::string_view("<!-->")}) {
      // Both shapes are skipped, "<!--[if !IE]>-->" and "<!--[if !IE]><!-->", so that their "-->"
      // does not show up in the body.
      const Match match = MatchAt(bodyStart, closing, atEnd);
      if (match == Match::kNeedMore) return match;
      if (match == Match::kYes) {
        bodyStart += closing.size();
        break;
      }
    }
  }

  // The body runs to the first closer; another opener first means nesting.
  const std::size_t limit = pos + kMaxBlock;
  for (std::size_t mark = s.find("<!", std::max(bodyStart, pos + m_blockScan));; mark = s.find("<!", mark + 1)) {
    if (mark == std::string::npos || mark >= limit) {
      if (mark != std::string::npos || s.size() >= limit || atEnd) break;
      // The next call resumes here; a last "<" is kept in the search because "!" may follow.
      m_blockScan = (s.back() == '<' ? s.size() - 1 : s.size()) - pos;
      return Match::kNeedMore;
    }
    Match match = MatchAt(mark, kCloser, atEnd);
    if (match == Match::kYes) {
      // Either ending, "<![endif]-->" or "<![endif]>", closes either form of block. With other
      // text after it the mark is passed over and the search goes on.
      const std::size_t after = mark + kCloser.size();
      std::size_t blockEnd = 0;
      match = MatchAt(after, "-->", atEnd);
      if (match == Match::kYes) {
        blockEnd = after + 3;
      } else if (match == Match::kNo) {
        match = MatchAt(after, ">", atEnd);
        if (match == Match::kYes) blockEnd = after + 1;
      }
      if (blockEnd > limit) break;
      if (blockEnd != 0) {
        // "<!--" before the closer belongs to it (the form shown to other browsers).
        std::size_t bodyEnd = mark;
        while (bodyEnd > bodyStart && IsBlank(s[bodyEnd - 1])) --bodyEnd;
        if (bodyEnd >= bodyStart + 4 && s.compare(bodyEnd - 4, 4, "<!--") == 0) {
          bodyEnd -= 4;
        } else {
          // No "<!--" stands there, so the trimmed blanks belong to the body after all.
          bodyEnd = mark;
        }
        block = {blockEnd, bodyStart, bodyEnd, *value};
        m_blockScan = 0;
        return Match::kYes;
      }
    } else if (match == Match::kNo) {
      std::size_t ignored = 0;
      match = MatchOpener(mark, ignored, atEnd);
      // StepData then reads the outer opener as an ordinary or bogus comment.
      if (match == Match::kYes) break;
    }
    if (match == Match::kNeedMore) {
      m_blockScan = mark - pos;
      return Match::kNeedMore;
    }
  }
  // A block that is turned down must not leave its offset to the next one.
  m_blockScan = 0;
  return Match::kNo;
}

std::string RewriteConditionalComments(std::string_view document) {
  std::string output;
  ConditionalCommentRewriter rewriter;
  rewriter.Feed(document, output);
  rewriter.Finish(output);
  return output;
}

}  // namespace web
