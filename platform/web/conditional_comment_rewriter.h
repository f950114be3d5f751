#pragma once
// Conditional comments of an HTML document, resolved as the original's
// engine resolved them, while the document streams through.
//
// A block is an opener, a body and a closer:
//   <!--[if C]> body <![endif]-->          hidden from other browsers
//   <!--[if C]>--> body <!--<![endif]-->   shown to them ("<!-->" instead of
//   <![if C]> body <![endif]>              "-->" too, blanks before "<![endif]")
// When C is true (see conditional_comment.h) the block becomes its body,
// when it is false it goes. Nothing else changes: every other byte is
// passed on as it came, whatever the chunks it came in, and a document
// without such blocks comes out byte for byte the same.
//
// Blocks are only seen where a browser would see a comment: not inside a
// tag, a comment or the text of script, style, textarea and the other
// raw-text elements. What does not make a whole block stays as written,
// which a browser reads as a comment: a malformed condition, an opener
// without a closer, a block whose body holds another opener (conditional
// comments do not nest), a block longer than kMaxBlock. The input is bytes
// of any ASCII-compatible encoding.
//
// Memory: at most one block and one slice of input are held at a time.

#include <cstddef>
#include <string>
#include <string_view>

namespace web {

class ConditionalCommentRewriter {
 public:
  // The longest block, opener to closer, that is resolved.
  static constexpr std::size_t kMaxBlock = std::size_t{1} << 20;

  // Reads the next part of the document; appends to `output` what it
  // decides. Precondition: Finish has not been called.
  void Feed(std::string_view input, std::string& output);
  // The document has ended: appends the rest.
  void Finish(std::string& output);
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

  std::string m_held;  // input not decided yet
  State m_state = State::kData;
  bool m_endTag = false;
  std::string m_tagName;        // lower case, cut short
  std::string m_rawTextName;    // the element whose end tag ends raw text
  std::size_t m_blockScan = 0;  // where the search for a pending block's closer resumes, from its start
  bool m_finished = false;
};

// The whole document at once.
std::string RewriteConditionalComments(std::string_view document);

}  // namespace web
