#pragma once
// Conditional comments of an HTML document, resolved as the original's
// engine resolved them, while the document streams through.
//
// A block is an opener, a body and a closer:
//   <!--[if C]> body <![endif]-->          hidden from other browsers
//   <!--[if C]>--> body <!--<![endif]-->   shown to them ("<!-->" instead of
//   <![if C]> body <![endif]>              "-->" too, blanks before "<![endif]")
// When C is true (see conditional_comment.h) the block becomes its body,
// which is then read as the rest of the document is; when it is false it
// goes. Script elements are given to the page's scripts (page_scripts.h),
// which translate VBScript and resolve JavaScript's conditional compilation.
// Nothing else changes: every other byte is passed on as it came, whatever
// the chunks it came in, and a document without such blocks and scripts
// comes out byte for byte the same.
//
// Blocks are only seen where a browser would see a comment: not inside a
// tag, a comment or the text of script, style, textarea and the other
// raw-text elements. What does not make a whole block stays as written,
// which a browser reads as a comment: a malformed condition, an opener
// without a closer, a block whose body holds another opener (conditional
// comments do not nest), a block longer than kMaxBlock. A script element
// longer than kMaxBlock, start tag to end tag, is passed as it came. The
// input is bytes of any ASCII-compatible encoding.
//
// Memory: at most one block or script element and one slice of input are
// held at a time.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/web/stream_rewriter.h"

namespace web {

class PageScripts;

class ConditionalCommentRewriter final : public StreamRewriter {
 public:
  // The longest block, opener to closer, that is resolved, and the longest
  // script element that is rewritten.
  static constexpr std::size_t kMaxBlock = std::size_t{1} << 20;

  ConditionalCommentRewriter();
  ~ConditionalCommentRewriter() override;
  ConditionalCommentRewriter(const ConditionalCommentRewriter&) = delete;
  ConditionalCommentRewriter& operator=(const ConditionalCommentRewriter&) = delete;

  // Reads the next part of the document; appends to `output` what it
  // decides. Precondition: Finish has not been called.
  void Feed(std::string_view input, std::string& output) override;
  // The document has ended: appends the rest.
  void Finish(std::string& output) override;
  // How many bytes of input are held, not decided yet.
  std::size_t HeldBytes() const { return m_held.size(); }

 private:
  enum class State {
    kData,
    kTagName,
    kBeforeAttributeName,
    kAttributeName,
    kAfterAttributeName,
    kBeforeAttributeValue,
    kDoubleQuotedValue,
    kSingleQuotedValue,
    kUnquotedValue,
    kCommentStart,
    kComment,
    kBogusComment,
    kRawText,
    kPlainText,
  };
  enum class Match { kNo, kYes, kNeedMore };
  struct Block;

  void Process(std::string& output, bool atEnd);
  // Each handler advances `pos` over what it decided; false when it needs
  // more input to decide what starts at `pos`.
  bool StepData(std::size_t& pos, std::size_t& verbatim, std::string& output, bool atEnd);
  bool StepTag(std::size_t& pos);
  static State InTagAfter(State state, char c);
  bool StepComment(std::size_t& pos, bool atEnd);
  bool StepRawText(std::size_t& pos, bool atEnd);
  void EndTag(std::size_t& pos);
  Match MatchAt(std::size_t pos, std::string_view literal, bool atEnd) const;
  Match MatchOpener(std::size_t pos, std::size_t& conditionStart, bool atEnd) const;
  Match ReadBlock(std::size_t pos, Block& block, bool atEnd);
  // A whole script element at `open`, rewritten into `output`; `verbatim`
  // moves past it.
  Match ReadScript(std::size_t open, std::size_t& verbatim, std::string& output, bool atEnd);
  // Where the end tag of the raw text element `name` starts, at `from` or
  // after; npos when there is none. Then `resumeAt` is where the search
  // goes on with more input (the end of the held input when it ended).
  std::size_t FindEndTag(std::size_t from, std::string_view name, bool atEnd, std::size_t& resumeAt) const;

  std::string m_held;  // input not decided yet
  State m_state = State::kData;
  bool m_endTag = false;
  std::string m_tagName;        // lower case, cut short
  std::string m_rawTextName;    // the element whose end tag ends raw text
  std::size_t m_blockScan = 0;  // where the search for a pending block's closer resumes, from its start
  std::unique_ptr<PageScripts> m_scripts;
  // A pending script element, from its start: where its start tag's
  // reading resumes and in which state, where its text starts (0 until
  // known), where the search for its end tag resumes.
  std::size_t m_scriptTagScan = 0;
  State m_scriptTagState = State::kTagName;
  std::size_t m_scriptTextStart = 0;
  std::size_t m_scriptScan = 0;
  // The page's line at `pos` of the held input; lines are counted up to
  // `m_lineScan`, whose line is `m_lineScanLine`, and on from there.
  int LineAt(std::size_t pos);
  std::size_t m_lineScan = 0;
  int m_lineScanLine = 1;
  bool m_finished = false;
};

// The whole document at once.
std::string RewriteConditionalComments(std::string_view document);

}  // namespace web
