#pragma once
// Conditional compilation of the original's script engine (JScript 5.7, as
// IE 7 had it), evaluated while a script streams through, so that the code
// that engine compiled is the code this engine runs.
//
// Nothing changes until the script activates conditional compilation: with
// "/*@cc_on", "/*@if" or "/*@set" (or "//@" and the same words). From there
// on, the text of "/*@ ... @*/" and "//@ ..." comments is code, and these
// are resolved:
//   @if (C) ... @elif (C) ... @else ... @end   the branch taken stays
//   @set @name = C                             a variable of the page
//   @_jscript_version and the other variables  their value, as code
//   @cc_on, and the comments' own "/*@" "@*/"  go
// A condition is an expression of numbers, booleans and variables with
// JavaScript's operators; a variable nobody set is NaN. What is dropped
// leaves its line breaks, so that lines keep their numbers.
//
// A directive that is malformed (an "@if" without a condition, an "@end"
// without an "@if", a directive longer than kMaxDirective) is left as
// written: "@" is no character of this engine's scripts, which then
// refuses the whole script, as the original's engine did. Strings,
// template literals, regular expression literals and other comments are
// passed untouched. The input is bytes of any ASCII-compatible encoding.
//
// Memory: at most one directive and one slice of input are held at a time.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/stream_rewriter.h"

namespace web {

// The value of a conditional-compilation variable: a number or a boolean.
struct CcValue {
  enum class Type { kNumber, kBoolean };
  Type type = Type::kNumber;
  double number = 0;  // the number, or 1 and 0 for a boolean

  static CcValue Number(double value) { return {Type::kNumber, value}; }
  static CcValue Boolean(bool value) { return {Type::kBoolean, value ? 1.0 : 0.0}; }
};

// The variables that "@set" gives; one set a page, shared by its scripts.
using CcVariables = std::map<std::string, CcValue>;

class ConditionalCompilation final : public StreamRewriter {
 public:
  // The longest directive, "@" to the end of its condition, that is read.
  static constexpr std::size_t kMaxDirective = 4096;

  // `variables` (may be null: the script's own) outlives this object.
  explicit ConditionalCompilation(CcVariables* variables = nullptr);

  // Reads the next part of the script; appends to `output` what it
  // decides. Precondition: Finish has not been called.
  void Feed(std::string_view input, std::string& output) override;
  // The script has ended: appends the rest.
  void Finish(std::string& output) override;
  // How many bytes of input are held, not decided yet.
  std::size_t HeldBytes() const { return m_held.size(); }

 private:
  enum class State { kCode, kString, kTemplate, kLineComment, kBlockComment, kRegex, kRegexClass };
  // One "@if" being read: whether its branch now is kept, whether one was.
  struct Branch {
    bool keeping = false;
    bool kept = false;
    bool seenElse = false;
  };
  enum class Step { kDone, kNeedMore };

  void Process(std::string& output, bool atEnd);
  Step StepCode(std::size_t& pos, std::string& output, bool atEnd);
  Step StepDirective(std::size_t& pos, std::string& output, bool atEnd);
  Step StepCommentOpener(std::size_t& pos, std::string& output, bool atEnd);
  // Strings, template literals and regular expressions.
  Step StepQuoted(std::size_t& pos, std::string& output, bool atEnd);
  Step StepComment(std::size_t& pos, std::string& output, bool atEnd);
  // Appends `text` when the current branch is kept; its line breaks always.
  void Emit(std::string_view text, std::string& output) const;
  bool Keeping() const { return m_branches.empty() || m_branches.back().keeping; }
  bool RegexMayStart() const;
  void NoteWord(std::string_view word);

  std::string m_held;  // input not decided yet
  CcVariables m_ownVariables;
  CcVariables* m_variables;
  State m_state = State::kCode;
  char m_quote = 0;               // the quote of a string
  bool m_active = false;          // conditional compilation is on
  bool m_inCcComment = false;     // in the code of a "/*@ ... @*/" comment
  bool m_inCcLine = false;        // in the code of a "//@" comment
  bool m_openerAt = false;        // the "@" next is the one of such a comment's opener
  char m_lastSignificant = 0;     // the last character of code that was not blank
  bool m_lastWasKeyword = false;  // that character ended a keyword after which a regex starts
  bool m_wordGoesOn = false;      // the last input ended in a long word
  std::vector<Branch> m_branches;
  bool m_finished = false;
};

// The whole script at once, with variables of its own.
std::string CompileConditionally(std::string_view script);

}  // namespace web
